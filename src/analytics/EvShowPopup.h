#pragma once

#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// A popup came up: in which scene, which popup, and in which way it was opened.
class EvShowPopup : public SnowPlowFieldsEvent<EvShowPopup> {
public:
    EvShowPopup(std::string screen, std::string popup, std::string action);

    std::string screen;
    std::string popup;
    std::string action;

    template <class F>
    void JsonFields(F& f) {
        f.field("screen", screen);
        f.field("popup", popup);
        f.field("action", action);
    }
};

}  // namespace FHAnalytics
