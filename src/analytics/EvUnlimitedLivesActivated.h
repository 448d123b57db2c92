#pragma once

#include <cstdint>
#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// Unlimited lives were started or extended.
class EvUnlimitedLivesActivated : public SnowPlowFieldsEvent<EvUnlimitedLivesActivated> {
public:
    // `expiration_time`: the new end as 100-ns ticks since 1970-01-01 UTC.
    EvUnlimitedLivesActivated(std::string unlimited_lives_active, int32_t seconds_added,
                              int64_t expiration_time);

    // The source that granted them.
    std::string unlimited_lives_active;
    int32_t seconds_added;
    int64_t expiration_time;

    template <class F>
    void JsonFields(F& f) {
        f.field("unlimited_lives_active", unlimited_lives_active);
        f.field("seconds_added", seconds_added);
        f.field("expiration_time", expiration_time);
    }
};

}  // namespace FHAnalytics
