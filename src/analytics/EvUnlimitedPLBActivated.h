#pragma once

#include <cstdint>
#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// Unlimited use of a pre-level booster was started or extended.
class EvUnlimitedPLBActivated : public SnowPlowFieldsEvent<EvUnlimitedPLBActivated> {
public:
    // `expiration_time`: the new end as 100-ns ticks since 1970-01-01 UTC.
    EvUnlimitedPLBActivated(std::string source, std::string booster_id, int32_t seconds_added,
                            int64_t expiration_time);

    std::string source;
    std::string booster_id;
    int32_t seconds_added;
    int64_t expiration_time;

    template <class F>
    void JsonFields(F& f) {
        f.field("source", source);
        f.field("booster_id", booster_id);
        f.field("seconds_added", seconds_added);
        f.field("expiration_time", expiration_time);
    }
};

}  // namespace FHAnalytics
