/*
 * Turns a creature reward type into a zero-based index by subtracting MonthlyPassCreature1, which
 * relies on the creature enumerators being consecutive and in order.
 */
#include "monthlypass/MonthlyPassUtils.h"

#include <stdexcept>

#include "foundation/RewardTypeExtensions.h"

int32_t MonthlyPassUtils::GetCreatureIndexFromRewardType(RewardType rewardType) {
    if (!RewardTypeExtensions::IsMonthlyPassCreature(rewardType))
        throw std::invalid_argument("RewardType creatureRewardType is not a monthly pass creature reward type!");
    return static_cast<int32_t>(rewardType) - static_cast<int32_t>(RewardType::MonthlyPassCreature1);
}
