#pragma once

#include <cstdint>

#include "foundation/RewardType.h"

class MonthlyPassUtils {
public:
    // 0 to 5 for the six creature reward types; throws std::invalid_argument for any other type
    // (callers ask RewardTypeExtensions::IsMonthlyPassCreature first).
    static int32_t GetCreatureIndexFromRewardType(RewardType rewardType);
};
