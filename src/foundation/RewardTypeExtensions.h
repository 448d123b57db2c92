#pragma once

#include "foundation/RewardType.h"

class RewardTypeExtensions {
public:
    static constexpr bool IsMonthlyPassCreature(RewardType type) {
        const auto code = static_cast<int32_t>(type);
        return code >= static_cast<int32_t>(RewardType::MonthlyPassCreature1) &&
               code <= static_cast<int32_t>(RewardType::MonthlyPassCreature6);
    }
};
