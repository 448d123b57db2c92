#pragma once

#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// A step of a player funnel ("Enter Level 1" of "FTUE").
class EvFunnel : public SnowPlowFieldsEvent<EvFunnel> {
public:
    EvFunnel(std::string step, std::string type, std::string funnel);

    std::string step;
    std::string type;
    std::string funnel;

    template <class F>
    void JsonFields(F& f) {
        f.field("step", step);
        f.field("type", type);
        f.field("funnel", funnel);
    }
};

}  // namespace FHAnalytics
