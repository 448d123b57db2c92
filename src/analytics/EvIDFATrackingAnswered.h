/*
 * Holds the answer to the tracking permission as one text, listed under its JSON key.
 */
#pragma once

#include <cstdint>
#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// The player answered the tracking permission.
class EvIDFATrackingAnswered : public SnowPlowFieldsEvent<EvIDFATrackingAnswered> {
public:
    // explicit keeps a plain string from turning into an event unnoticed.
    explicit EvIDFATrackingAnswered(std::string action);

    std::string action;

    template <class F>
    void JsonFields(F& f) {
        f.field("action", action);
    }
};

}  // namespace FHAnalytics
