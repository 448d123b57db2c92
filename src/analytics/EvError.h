#pragma once

#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// Something the game caught and repaired, or could not: what, where, and the details.
class EvError : public SnowPlowFieldsEvent<EvError> {
public:
    EvError(std::string error, std::string origin, std::string stack_trace);

    std::string error;
    std::string origin;
    std::string stack_trace;

    template <class F>
    void JsonFields(F& f) {
        f.field("error", error);
        f.field("origin", origin);
        f.field("stack_trace", stack_trace);
    }
};

}  // namespace FHAnalytics
