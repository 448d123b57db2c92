#pragma once

#include <cstdint>
#include <string>

namespace FHAnalytics {

// What every advertisement record carries: the scene and today's rewarded count are read when the record is made.
struct AdEventFields {
    AdEventFields(std::string group_id, std::string placement, bool rewarded, std::string crosspromo);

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
