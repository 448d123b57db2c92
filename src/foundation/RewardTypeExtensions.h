#pragma once

#include "foundation/RewardType.h"

class RewardTypeExtensions {
public:
    static constexpr bool IsMonthlyPassCreature(RewardType type) {
        const auto code = static_cast<int32_t>(type);
        return code >= static_cast<int32_t>(RewardType::MonthlyPassCreature1) &&
               code <= static_cast<int32_t>(RewardType::MonthlyPassCreature6);
    }
    // A value the enumeration names (none included); numbers read from outside may be anything.
    static constexpr bool IsDefined(RewardType type) {
        const auto code = static_cast<int32_t>(type);
        // The item kinds are single bits, 8 excepted.
        if (code >= 0 && code <= static_cast<int32_t>(RewardType::Gem))
            return code == 0 || (code != 8 && (code & (code - 1)) == 0);
        return code >= static_cast<int32_t>(RewardType::ShooterGunTime) &&
               code <= static_cast<int32_t>(RewardType::MonthlyPassCreature6);
    }
};
