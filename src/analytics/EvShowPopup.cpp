/*
 * Builds the show_popup event by moving the screen, popup and action strings into its fields.
 */
#include "analytics/EvShowPopup.h"

#include <utility>

namespace FHAnalytics {

EvShowPopup::EvShowPopup(std::string screen_, std::string popup_, std::string action_)
    : SnowPlowFieldsEvent("show_popup", "1-0-1", 0),
      screen(std::move(screen_)),
      popup(std::move(popup_)),
      action(std::move(action_)) {}

}  // namespace FHAnalytics
