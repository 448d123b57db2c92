#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// A snapshot of the player's totals, logged at login, level start, purchase and with every
// currency change. The stashes are read when the record is sent.
class EvUserState : public SnowPlowAnalyticEvent {
public:
    EvUserState(std::string group_id, std::string trigger);

    std::string group_id;
    // Milliseconds since 1970 of the first session, from the tracker; 0 while unknown.
    int64_t registration_time = 0;
    int32_t levels_passed;
    int32_t gold;
    std::string unlimited_lives_active;
    double lifetime_usd_spent;
    int32_t lifetime_ads_watched;
    std::string trigger;
    // None without a tribe.
    std::optional<std::string> tribe_id;
    int32_t segment_1;
    std::optional<std::string> segment_2;

    engine::Json Parameters() const override;

    // The player's currencies by name: gold, Lives, LivesOO, Potions, Booster1 to Booster6, then
    // the economy service's currencies not named already.
    static engine::Json CurrenciesStash();
    static engine::Json CollectablesStash();
};

}  // namespace FHAnalytics
