#pragma once

#include <cstdint>
#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// A rewarded advertisement started playing.
class EvAdStarted : public SnowPlowFieldsEvent<EvAdStarted> {
public:
    EvAdStarted(std::string group_id, std::string placement, bool rewarded, std::string crosspromo);

    std::string group_id;
    std::string placement;
    std::string screen;
    bool rewarded = false;
    int32_t daily_count = 0;
    std::string crosspromo;

    template <class F>
    void JsonFields(F& f) {
        f.field("group_id", group_id);
        f.field("placement", placement);
        f.field("screen", screen);
        f.field("rewarded", rewarded);
        f.field("daily_count", daily_count);
        f.field("crosspromo", crosspromo);
    }
};

}  // namespace FHAnalytics
