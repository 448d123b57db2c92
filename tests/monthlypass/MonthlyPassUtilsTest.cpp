/*
 * Checks that creature reward types map to indices counted from zero, and that the other types
 * tried are refused with an exception.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "monthlypass/MonthlyPassUtils.h"

namespace {

TEST(MonthlyPassUtilsTest, CreatureIndicesRunFromTheFirstCreatureType) {
    EXPECT_EQ(MonthlyPassUtils::GetCreatureIndexFromRewardType(RewardType::MonthlyPassCreature1), 0);
    EXPECT_EQ(MonthlyPassUtils::GetCreatureIndexFromRewardType(RewardType::MonthlyPassCreature6), 5);
    EXPECT_THROW(MonthlyPassUtils::GetCreatureIndexFromRewardType(RewardType::gold), std::invalid_argument);
    // A bare number cast to the enum is refused at run time too.
    EXPECT_THROW(MonthlyPassUtils::GetCreatureIndexFromRewardType(static_cast<RewardType>(20029)),
                 std::invalid_argument);
}

}  // namespace
