// The home screen's row of reward pins: its configuration, a won level's step, and the gift at
// the end of the row.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "foundation/KGameSettingsTables.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/Homescreen.h"
#include "support/DebugSwitch.h"
#include "support/HomescreenFixture.h"

namespace {

// The counts below search for this text within a log line, so the exception message that follows
// it may differ from case to case.
constexpr const char* kConfigLine = "LevelPlayRewards not deserialized correctly. Exception:\n ";

// The class body is empty: home, popups, log and helpers such as Arrive, PinClip and TopParameters
// are inherited, and the class gives the suite its own name.
class HomescreenPinsTest : public testsupport::HomescreenTestBase {};

// Each text is stored, the screen is loaded again and its fields are compared. A configuration
// with one bad part is refused as a whole: the case with one weight short asks for 4 pins, yet the
// row has 10. Empty text and a JSON null count as no configuration and log nothing, while the
// refused ones log one line.
TEST_F(HomescreenPinsTest, AConfigurationThatDoesNotFitGivesTheDefaultsWithOneLogLine) {
    struct Case {
        const char* name;
        std::string text;
        int32_t pins;
        size_t rewards;
        int logLines;
    };
    // Shared by the last two cases, so that they differ in the pin count alone: 0 is refused and 4
    // is accepted.
    const std::string one = R"([{"type":2,"amount":1}])";
    const Case cases[] = {
        {"empty", "", 10, 5, 0},
        {"null", "null", 10, 5, 0},
        {"broken text", "{\"PotentialRewards\": [", 10, 5, 1},
        {"wrong member type", R"({"PotentialRewards": 3})", 10, 5, 1},
        {"one weight short", R"({"PotentialRewards":[{"type":2,"amount":1},{"type":4,"amount":1}],
                                 "PotentialRewardsPercentage":[5],"LevelsNeededForReward":4})",
         10, 5, 1},
        {"no rewards", R"({"PotentialRewards":[],"PotentialRewardsPercentage":[],"LevelsNeededForReward":4})", 10,
         5, 1},
        {"no pins", R"({"PotentialRewards":)" + one + R"(,"PotentialRewardsPercentage":[1],"LevelsNeededForReward":0})",
         10, 5, 1},
        {"fits", R"({"PotentialRewards":)" + one + R"(,"PotentialRewardsPercentage":[1],"LevelsNeededForReward":4})",
         4, 1, 0},
    };
    testsupport::DebugSwitch debug(true);
    // Shockwave is not offered at 20 levels, as the level filter test further down shows. Five
    // rewards after arrival therefore mean that arriving reads the list without filtering it.
    CompleteLevels(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop reuses one log, so without this a later case would also count the lines of the
        // earlier ones.
        log.Clear();
        KPlayerPrefs::SetLevelPlayRewardsConfigData(c.text);
        Arrive();
        EXPECT_EQ(home->_levelsNeededForReward, c.pins);
        EXPECT_EQ(home->_rewardPins.size(), static_cast<size_t>(c.pins));
        EXPECT_TRUE(home->_gift);
        // Rewards and weights are paired by index, so both lists must have the same length after a
        // fallback as well.
        EXPECT_EQ(home->_potentialRewards.size(), c.rewards);
        EXPECT_EQ(home->_potentialRewardsPercentage.size(), c.rewards);
        EXPECT_EQ(log.CountContaining(kConfigLine, engine::LogLevel::Error), c.logLines);
    }
}

// The weights add up to 100, so each one reads as a percentage: infinite lives come in 30 of 100
// draws. Reordering one list without the other would give the rewards the wrong chances.
TEST_F(HomescreenPinsTest, TheDefaultsAreFiveWeightedRewardsOverTenPins) {
    const HomescreenConfigData defaults = HomescreenConfigData::Create();
    const std::vector<Reward> rewards = {Reward::AsStored(RewardType::infinity_lives, 30),
                                         Reward::AsStored(RewardType::MineField, 1),
                                         Reward::AsStored(RewardType::RainbowRush, 1),
                                         Reward::AsStored(RewardType::shockwave, 1),
                                         Reward::AsStored(RewardType::thunderbolt, 1)};
    EXPECT_EQ(defaults.PotentialRewards, rewards);
    EXPECT_EQ(defaults.PotentialRewardsPercentage, (std::vector<int32_t>{30, 20, 20, 15, 15}));
    EXPECT_EQ(defaults.LevelsNeededForReward, 10);
}

// With a progress of 3, pins 0 to 2 are passed, pin 3 is enlarged to 1.6, and pins 4 to 9 are
// neither.
TEST_F(HomescreenPinsTest, PinsShowTheProgressAndEnlargeTheNextOne) {
    CompleteLevels(20);
    KPlayer::playLevelRewardsProgress = 3;
    Arrive();
    // Fatal, because the loop below looks up ten pins by index.
    ASSERT_EQ(home->_rewardPins.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(PinPassed(i), i < 3);
        EXPECT_FLOAT_EQ(PinScale(i), i == 3 ? 1.6f : 1.0f);
    }
    // The gift comes after the pins in the row.
    EXPECT_EQ(home->RewardPinsParent->children().back().get(), home->_gift.get());
}

// The win is handed over through KMetaData::IsLevelPassed, which must be set before the arrival.
// The screen then counts 3 up to 4 and animates two pins: the one just passed shrinks and the next
// one grows.
TEST_F(HomescreenPinsTest, AWonLevelMovesTheEnlargementToTheNextPin) {
    CompleteLevels(20);
    KPlayer::playLevelRewardsProgress = 3;
    KMetaData::IsLevelPassed = true;
    Arrive();
    EXPECT_EQ(KPlayer::playLevelRewardsProgress, 4);
    // The arrival uses the flag up; left set, it would let the same win count again on the next
    // arrival.
    EXPECT_FALSE(KMetaData::IsLevelPassed);
    EXPECT_EQ(PinClip(4), "LevelPinsExpand");
    EXPECT_EQ(PinClip(3), "LevelPinsShrinkAndSwapSprite");
    EXPECT_EQ(PinClip(5), "");
    // Long enough for both clips to end, so the scales below are the resting ones.
    Seconds(1);
    EXPECT_TRUE(PinPassed(3));  // swapped by the clip halfway
    EXPECT_FALSE(PinPassed(4));
    EXPECT_NEAR(PinScale(4), 1.6f, 1e-4);
    EXPECT_NEAR(PinScale(3), 1.0f, 1e-4);
    // Four of ten pins do not complete the row, so no reward is due.
    EXPECT_TRUE(popups->popupStack.Count() == 0);
}

// Progress 9 plus the won level makes 10, the length of the row. The test follows the gift clip,
// the wait, the popup with its credited reward and the reset of the row, in that order.
TEST_F(HomescreenPinsTest, TheTenthWonLevelOpensTheGiftAfterOneSecondAndStartsANewRow) {
    // A single candidate makes the draw certain, so the test does not depend on chance.
    KPlayerPrefs::SetLevelPlayRewardsConfigData(
        R"({"PotentialRewards":[{"type":2,"amount":1}],"PotentialRewardsPercentage":[1],"LevelsNeededForReward":10})");
    // Twenty passed levels are enough for a thunderbolt to be offered, and they stay clear of
    // exactly ten, where the gift is hidden gold instead.
    CompleteLevels(20);
    KPlayer::playLevelRewardsProgress = 9;
    KMetaData::IsLevelPassed = true;
    // Taken before the arrival, so that the check below measures the gain and not a fixed stock.
    const int32_t thunderbolts = KPlayer::boosters[1];
    Arrive();
    EXPECT_EQ(GiftClip(), "LevelGiftOpen");
    EXPECT_EQ(PinClip(9), "LevelPinsShrinkAndSwapSprite");
    Seconds(0.5);
    EXPECT_EQ(popups->popupStack.Count(), 0) << "the reward waits for the gift to open";
    // Together with the half second above this makes 1.2 seconds, just past the one second delay.
    Seconds(0.7);

    const Popups::Parameters shown = TopParameters(PopupType::PopupDeepLinkReward);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(std::any_cast<std::vector<Reward>>(shown[0]),
              (std::vector<Reward>{Reward::AsStored(RewardType::thunderbolt, 1)}));
    EXPECT_FALSE(std::any_cast<bool>(shown[1]));
    EXPECT_EQ(std::any_cast<std::string>(shown[2]), "PlayLevelRewards");
    EXPECT_EQ(std::any_cast<std::string>(shown[3]), "well_done");
    // The booster is already credited while the popup is still open; closing it is not needed for
    // that.
    EXPECT_EQ(KPlayer::boosters[1], thunderbolts + 1);
    EXPECT_EQ(KPlayer::playLevelRewardsProgress, 0);
    for (size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(PinPassed(i));
        // Pin 9 has just been animated by a clip, so it is checked by the name of its clip after
        // the loop instead of by its scale.
        if (i != 9) {
            EXPECT_FLOAT_EQ(PinScale(i), i == 0 ? 1.6f : 1.0f);
        }
    }
    EXPECT_EQ(PinClip(9), "LevelPinsDefault");
}

// With exactly ten passed levels the completed row leads to a gold popup that announces an amount
// without crediting it. Its parameter list is also shorter: two entries instead of four.
TEST_F(HomescreenPinsTest, ARowCompletedAtExactlyTenPassedLevelsShowsTheHiddenGoldAndAddsNothing) {
    CompleteLevels(10);
    KPlayer::playLevelRewardsProgress = 9;
    KMetaData::IsLevelPassed = true;
    KPlayer::SetPlayerGold(120);
    // A copy, not a reference, so that it still holds the old counts after the popup.
    const std::vector<int32_t> boosters = KPlayer::boosters;
    Arrive();
    Seconds(1.2);
    const Popups::Parameters shown = TopParameters(PopupType::PopupDeepLinkReward);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(std::any_cast<std::vector<Reward>>(shown[0]),
              (std::vector<Reward>{Reward::AsStored(RewardType::gold, Homescreen::HiddenGoldAmount)}));
    EXPECT_FALSE(std::any_cast<bool>(shown[1]));
    // Both ways of reading the gold give the 120 set above, so the amount in the popup was not
    // added on top.
    EXPECT_EQ(KPlayer::GetPlayerGold(false), 120);
    EXPECT_EQ(KPlayer::GetPlayerGold(true), 120) << "from 10 passed levels the 50 are no longer hidden";
    EXPECT_EQ(KPlayer::boosters, boosters);
    EXPECT_EQ(KPlayer::playLevelRewardsProgress, 0);
}

// No won level is set here: a stored progress of 7 against a row of 5 is enough to open the gift.
// Progress can exceed the row when a new configuration shortens it, and the reset to 0 brings it
// back into range.
TEST_F(HomescreenPinsTest, FewerPinsThanTheStoredProgressOpenTheGiftAtOnce) {
    KPlayerPrefs::SetLevelPlayRewardsConfigData(
        R"({"PotentialRewards":[{"type":32,"amount":30}],"PotentialRewardsPercentage":[1],"LevelsNeededForReward":5})");
    CompleteLevels(20);
    KPlayer::playLevelRewardsProgress = 7;
    Arrive();
    EXPECT_EQ(home->_rewardPins.size(), 5u);
    EXPECT_EQ(GiftClip(), "LevelGiftOpen");
    Seconds(1.2);
    TopParameters(PopupType::PopupDeepLinkReward);
    EXPECT_EQ(KPlayer::playLevelRewardsProgress, 0);
    // The configured reward, type 32 with amount 30, is infinite lives, and it is running by the
    // time the popup shows.
    EXPECT_TRUE(KPlayer::InfinityLivesPlayON());
}

TEST(HomescreenGiftDraw, TheFirstRewardWhoseRunningSumIsAboveTheDrawWins) {
    struct Case {
        // A fraction of the total weight. With a total of 4, 0.2 becomes 0.8, which is below the
        // first sum 1 and gives index 0, while 0.9 becomes 3.6 and gives index 2.
        float value;
        size_t index;
    };
    // Weights 1, 1, 2: running sums 1, 2, 4 over a total of 4.
    const Case cases[] = {
        {0.0f, 0}, {0.2f, 0}, {0.25f, 1},  // exactly on the first sum: the next reward
        {0.5f, 2},                         // exactly on the second sum
        {0.9f, 2}, {1.0f, 0},              // on the total no sum is above it: the first reward
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Homescreen::PickRewardIndex({1, 1, 2}, c.value), c.index);
    }
    // When all weights are zero no running sum rises above the draw, so the first reward is the
    // fallback here too.
    EXPECT_EQ(Homescreen::PickRewardIndex({0, 0}, 0.5f), 0u);
}

TEST_F(HomescreenPinsTest, TheGiftOffersOnlyWhatThePlayerHasMetAndAlwaysInfiniteLives) {
    // A reference to a table shared by the whole process, so the change made here must be undone
    // at the end or later tests would see it.
    auto& unlocks = KGameSettingsTables::TutorialLevelPerRewardType();
    const auto saved = unlocks;
    // A reward without an entry in the table is dropped at any level: the mine field is missing
    // from all three rows, even at 40 levels.
    unlocks.erase(RewardType::MineField);
    struct Case {
        int32_t passed;
        std::vector<RewardType> kept;
        // A dropped reward takes its weight with it and the rest are not rescaled. At 20 levels
        // 30, 20 and 15 remain, so infinite lives have a chance of 30 in 65.
        std::vector<int32_t> weights;
    };
    const Case cases[] = {
        {12, {RewardType::infinity_lives}, {30}},
        {20, {RewardType::infinity_lives, RewardType::RainbowRush, RewardType::thunderbolt}, {30, 20, 15}},
        {40, {RewardType::infinity_lives, RewardType::RainbowRush, RewardType::shockwave, RewardType::thunderbolt},
         {30, 20, 15, 15}},
    };
    CompleteLevels(20);
    Arrive();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passed);
        CompleteLevels(c.passed);
        // The adjustment shortens the lists in place, so the full list must be read again first.
        // Otherwise the row for 20 levels would start from the single reward left by the row for
        // 12.
        home->ReadConfiguration();
        home->AdjustRewardsBasedOnPlayerLevel();
        std::vector<RewardType> kept;
        for (const Reward& reward : home->_potentialRewards) kept.push_back(reward.type);
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(home->_potentialRewardsPercentage, c.weights);
    }
    unlocks = saved;
}

// The one configured reward is not offered at 12 levels, which would leave the gift with nothing
// to draw. The defaults step in and pass through the same level filter, so two of their five
// remain.
TEST_F(HomescreenPinsTest, ACandidateListThePlayerHasNotMetFallsBackToTheDefaults) {
    testsupport::DebugSwitch debug(true);
    KPlayerPrefs::SetLevelPlayRewardsConfigData(
        R"({"PotentialRewards":[{"type":1,"amount":2}],"PotentialRewardsPercentage":[1],"LevelsNeededForReward":3})");
    CompleteLevels(12);
    Arrive();
    // Drops what the arrival may have logged, so the count at the end belongs to the adjustment
    // alone.
    log.Clear();
    home->AdjustRewardsBasedOnPlayerLevel();
    // The shipped candidates as a player of 12 levels meets them.
    ASSERT_EQ(home->_potentialRewards.size(), 2u);
    EXPECT_EQ(home->_potentialRewards[0].type, RewardType::infinity_lives);
    // Kept here, because the unlock table still has its entry for the mine field.
    EXPECT_EQ(home->_potentialRewards[1].type, RewardType::MineField);
    EXPECT_EQ(home->_potentialRewardsPercentage, (std::vector<int32_t>{30, 20}));
    EXPECT_EQ(log.CountContaining(kConfigLine, engine::LogLevel::Error), 1);
}

}  // namespace
