/*
 * Fills the record of a tracking permission answer with the caller's action text.
 */
#include "analytics/EvIDFATrackingAnswered.h"

#include <utility>

namespace FHAnalytics {

EvIDFATrackingAnswered::EvIDFATrackingAnswered(std::string action_)
    : SnowPlowFieldsEvent("idfa_tracking_answered", "1-0-0", 0),
      action(std::move(action_)) {}

}  // namespace FHAnalytics
