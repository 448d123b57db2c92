#pragma once

#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// Something went wrong: what kind, the popup on top, where it came from and its trace.
class EvError : public SnowPlowFieldsEvent<EvError> {
public:
    EvError(std::string error, std::string origin, std::string stack_dump);

    std::string error;
    // The type name of the popup on top, empty when none.
    std::string screen;
    std::string origin;
    std::string stack_dump;

    template <class F>
    void JsonFields(F& f) {
        f.field("error", error);
        f.field("screen", screen);
        f.field("origin", origin);
        f.field("stack_dump", stack_dump);
    }
};

}  // namespace FHAnalytics
