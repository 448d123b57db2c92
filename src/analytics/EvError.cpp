/*
 * Builds an error record from the caller's three texts and the popup open at that moment.
 */
#include "analytics/EvError.h"

#include <utility>

#include "shell/popups/KSingletonePopupController.h"

namespace FHAnalytics {

EvError::EvError(std::string error_, std::string origin_, std::string stack_dump_)
    : SnowPlowFieldsEvent("error", "1-0-0", 100),
      error(std::move(error_)),
      origin(std::move(origin_)),
      stack_dump(std::move(stack_dump_)) {
    // With no popup controller, screen stays empty.
    if (const auto* popups = KSingletonePopupController::Instance()) screen = popups->OpenedPopupName();
}

}  // namespace FHAnalytics
