// The player-state reads that the backend's device block is made of.
#include <gtest/gtest.h>

#include "engine/DateTime.h"
#include "foundation/TimeConverter.h"
#include "player/KPlayer.h"

namespace {

// Player state is static, so it is reset on both sides of each test; values left behind would leak
// into whichever fixture runs next.
class KPlayerBackendFieldsTest : public ::testing::Test {
protected:
    void SetUp() override { KPlayer::ResetForTests(); }
    void TearDown() override { KPlayer::ResetForTests(); }
};

TEST_F(KPlayerBackendFieldsTest, BoostersOneToThreeAreInLevelFourToSixPreLevel) {
    KPlayer::boosters = {1, 2, 3};
    KPlayer::preLevelboosters = {4, 5, 6};
    // Each stored value equals its index, so a swapped array or a shifted offset shows at once: 5
    // must come from the second place of preLevelboosters.
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(i), i);
        EXPECT_EQ(KPlayer::GetPlayerBoostersString(i), std::to_string(i));
    }
    for (int outside : {0, 7, -1}) EXPECT_EQ(KPlayer::GetPlayerBoostersString(outside), "0") << outside;
}

TEST_F(KPlayerBackendFieldsTest, AMissingBoosterArrayReadsAsThreeZeros) {
    KPlayer::boosters.clear();
    // Unlike the cleared array, a short one is not replaced: its 9 stays booster 4, and booster 6,
    // past its end, reads as 0.
    KPlayer::preLevelboosters = {9};
    EXPECT_EQ(KPlayer::GetPlayerBoostersString(2), "0");
    EXPECT_EQ(KPlayer::boosters, (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(4), 9);
    EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(6), 0);
}

TEST_F(KPlayerBackendFieldsTest, SegmentationIsTheLargerOfTheTwoValues) {
    KPlayer::segmentationOld = 3;
    KPlayer::segmentationNew = 1;
    EXPECT_EQ(KPlayer::GetPlayerSegmentation(), 3);
    KPlayer::segmentationNew = 4;
    EXPECT_EQ(KPlayer::GetPlayerSegmentation(), 4);
}

TEST_F(KPlayerBackendFieldsTest, FreshStateIsSignedOutWithTheInitialDates) {
    EXPECT_EQ(KPlayer::myFBUser.fbID, "0");
    EXPECT_EQ(TimeConverter::TryParseDateTime(KPlayer::last5LivesTime), engine::DateTime::MinValue);
    auto saved = TimeConverter::TryParseDateTime(KPlayer::lastSaveTime);
    ASSERT_TRUE(saved);
    // This reads the real clock, so the test allows a minute between the reset and this line
    // instead of expecting equality.
    EXPECT_LT((engine::DateTime::UtcNow() - *saved).TotalSeconds(), 60);
}

}  // namespace
