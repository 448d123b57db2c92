#pragma once

#include <cstdint>
#include <vector>

#include "engine/JsonRecord.h"
#include "foundation/Reward.h"

// What one placing of a race earns (1 is first); the list may be empty.
struct PlacingRewardsConfig {
    static constexpr bool JsonMemberNamesAnyCase = true;

    int32_t placing = 0;
    std::vector<Reward> rewards;

    PlacingRewardsConfig() = default;
    PlacingRewardsConfig(int32_t placing, std::vector<Reward> rewards)
        : placing(placing), rewards(std::move(rewards)) {}

    bool operator==(const PlacingRewardsConfig&) const = default;

    template <class F>
    void JsonFields(F& f) {
        f.field("placing", placing);
        f.field("rewards", rewards);
    }
};
