// A running charmed or star chest: when it counts as active, how it gains progress, how a claim
// pays and how it ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "events/chests/CharmedChest.h"
#include "events/chests/StarChest.h"
#include "foundation/KGameSettings.h"
#include "map/chapters/UserJourneyConfig.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "support/AnalyticsFixture.h"
#include "support/DebugSwitch.h"
#include "support/ScopedAssetsFolder.h"
#include "SourceDirs.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

// Both chests are singletons over a saved record. ResetForTests drops the instance but not what
// was saved, so a test can reset in mid-run and read back what a new instance loads.
class ChestProgressTest : public testsupport::AnalyticsTest {
protected:
    // Settings and journey config are reset before the chests, so that a chest made later meets
    // fresh values and not those of the previous test.
    ChestProgressTest() {
        KGameSettings::ResetForTests();
        UserJourneyConfig::ResetForTests();
        {
            // The first Instance() call after the reset has to fall inside this scope, because the
            // config is then built while the assets folder points at the shipped files.
            testsupport::ScopedAssetsFolder shipped(MARBLE_ASSETS_DIR);
            UserJourneyConfig::Instance();
        }
        CharmedChest::ResetForTests();
        StarChest::ResetForTests();
    }
    // The state reset here is static and would otherwise outlive the fixture and reach the next
    // test.
    ~ChestProgressTest() override {
        CharmedChest::ResetForTests();
        StarChest::ResetForTests();
        KGameSettings::ResetForTests();
        UserJourneyConfig::ResetForTests();
    }

    DateTime Now() { return clock().Now(); }

    // A server chest whose window is open now and whose splash has not been shown.
    CCData Charmed(int32_t goal, int32_t version = 1) {
        CCData data;
        data.version = version;
        data.startTime = Now().AddHours(-1);
        // Start, duration and end agree: one hour gone plus four to come makes five. A non-zero
        // duration is also what marks the chest as still waiting for its splash; see Started.
        data.duration = TimeSpan::FromHours(5);
        data.endTime = Now().AddHours(4);
        data.numberOfPassedLevelsNeeded = goal;
        data.afterLevelPassed = 1;
        data.reward = CCReward{{Reward(RewardType::shockwave, 2), Reward(RewardType::superstorm, 3)}};
        return data;
    }
    SCData Star(int32_t goal, int32_t version = 1) {
        SCData data;
        data.version = version;
        data.startTime = Now().AddHours(-1);
        data.duration = TimeSpan::FromHours(5);
        data.endTime = Now().AddHours(4);
        data.numberOfStarsNeeded = goal;
        data.afterLevelPassed = 1;
        // Gold comes second, so a test that strips it can expect the thunderbolt alone.
        data.reward = SCReward{{Reward(RewardType::thunderbolt, 1), Reward(RewardType::gold, 40)}};
        return data;
    }
    // Turns a built record into one that has already started, which is expressed by a zero
    // duration. Without this the builders' records count as not yet seen.
    static void Started(CCData& data) { data.duration = TimeSpan::Zero; }
    static void Started(SCData& data) { data.duration = TimeSpan::Zero; }
};

// IsActive is given the record as an argument and nothing is stored, so the answer depends on that
// record, the clock and the scored levels. A goal that equals what is left still fits: 10 of 10
// levels is active, 11 is not. Once the goal is met, the end of the window no longer matters.
TEST_F(ChestProgressTest, TheMapsActivityFormWeighsTheGoalAgainstWhatTheGameHasLeft) {
    // The game has 450 levels; 440 of them scored leaves 10.
    CompleteLevels(440);
    struct Case {
        const char* name;
        int32_t goal;
        int32_t progress;
        int32_t hoursToEnd;
        bool active;
    };
    for (const Case c : {Case{"goal fits", 10, 0, 4, true}, Case{"goal beyond the levels left", 11, 0, 4, false},
                         Case{"window over", 5, 0, -1, false}, Case{"goal met, window over", 5, 5, -1, true}}) {
        SCOPED_TRACE(c.name);
        CCData charmed = Charmed(c.goal);
        charmed.levelsPassed = c.progress;
        charmed.endTime = Now().AddHours(c.hoursToEnd);
        EXPECT_EQ(CharmedChest::Instance().IsActive(std::optional<CCData>(charmed)), c.active);
        // Three stars a level: 30 stars are left to win.
        SCData star = Star(c.goal * 3);
        star.starsCollected = c.progress * 3;
        star.endTime = Now().AddHours(c.hoursToEnd);
        EXPECT_EQ(StarChest::Instance().IsActive(std::optional<SCData>(star)), c.active);
    }
    // An empty optional is a valid argument and means no chest, hence not active.
    EXPECT_FALSE(CharmedChest::Instance().IsActive(std::optional<CCData>()));
}

TEST_F(ChestProgressTest, TheSidebarOffersTheChestsFromElevenScoredLevelsWhateverTheRecordSays) {
    CCData data = Charmed(10);
    data.afterLevelPassed = 3;
    CharmedChest::Instance().SetEventData(data);
    // The record asks for 3 levels, yet with 3 or 10 scored the answer is 11. At 11 scored the
    // record's own 3 comes through. The counts rise from round to round because the scores are not
    // cleared in between.
    for (const auto& [scored, minimum] : {std::pair{3, 11}, std::pair{10, 11}, std::pair{11, 3}}) {
        CompleteLevels(scored);
        EXPECT_EQ(CharmedChest::Instance().GetMinlevel(), minimum) << scored << " scored";
    }
}

TEST_F(ChestProgressTest, OnlyTheCharmedChestLogsTextThatDoesNotRead) {
    // Switched on before the bad text goes in and kept on for the whole test, since the log lines
    // are counted at the end.
    testsupport::DebugSwitch debug(true);
    CharmedChest::Instance().SetEventData(std::string("{not json"));
    StarChest::Instance().SetEventData(std::string("{not json"));
    EXPECT_EQ(log.CountContaining("SetCharmedChestData string: exception while deserializing object"), 1);
    EXPECT_EQ(log.CountContaining("SetStarChestData"), 0);
}

// The same calls are made before and after the splash. Before it they leave both counts at 0;
// after it they add up, but stop at the goal.
TEST_F(ChestProgressTest, ARunningChestGainsProgressUpToItsGoalAndNotBeforeItsSplash) {
    CompleteLevels(20);
    CharmedChest::Instance().SetEventData(Charmed(2));
    StarChest::Instance().SetEventData(Star(5));
    CharmedChest::Instance().AddLevelPassedIfNeeded();
    StarChest::Instance().AddStarsIfNeeded(3);
    EXPECT_EQ(CharmedChest::Instance().GetEventData()->levelsPassed, 0);
    EXPECT_EQ(StarChest::Instance().GetEventData()->starsCollected, 0);

    // ShowSplashPopup is what starts a chest, so the rest of the test makes sense only if both
    // calls succeed.
    ASSERT_TRUE(CharmedChest::Instance().ShowSplashPopup());
    ASSERT_TRUE(StarChest::Instance().ShowSplashPopup());
    // Three passed levels against a goal of 2 end at 2, and 3 + 3 stars against a goal of 5 end at
    // 5.
    for (int i = 0; i < 3; ++i) CharmedChest::Instance().AddLevelPassedIfNeeded();
    StarChest::Instance().AddStarsIfNeeded(3);
    StarChest::Instance().AddStarsIfNeeded(3);
    // Drops the instances so that the values checked below come from the saved records and not
    // from memory.
    CharmedChest::ResetForTests();
    StarChest::ResetForTests();
    EXPECT_EQ(CharmedChest::Instance().GetEventData()->levelsPassed, 2);
    const SCData star = *StarChest::Instance().GetEventData();
    EXPECT_EQ(star.starsCollected, 5);
    // This is the count from before the last gain, as the stars went 0, 3, 5. The star button
    // starts its counter from it.
    EXPECT_EQ(star.starsCollectedInPreviousLevel, 3);
}

// The claim is checked through its effects: boosters, the latest save, the button and the record
// left behind. The second half compares how a journey chest and a server chest treat gold.
TEST_F(ChestProgressTest, AClaimPaysSavesAndEndsTheChestAndAUserJourneyStarChestWithholdsItsGold) {
    CompleteLevels(20);
    CCData charmed = Charmed(2);
    Started(charmed);
    // Two of two levels, so the goal is met when the claim is made.
    charmed.levelsPassed = 2;
    CharmedChest::Instance().SetEventData(charmed);
    // Booster slots seen here: 2 holds shockwaves and 0 superstorms. Taking the counts first lets
    // the checks measure the gain, whatever the player started with.
    const int32_t shockwaves = KPlayer::boosters[2];
    const int32_t superstorms = KPlayer::boosters[0];
    engine::GameObject* button = engine::GameObject::Create("CharmedChestButton");
    CharmedChest::Instance().ClaimReward(charmed, button);
    EXPECT_EQ(KPlayer::boosters[2], shockwaves + 2);
    EXPECT_EQ(KPlayer::boosters[0], superstorms + 3);
    EXPECT_EQ(saves.last().description, "CharmedChest");
    EXPECT_FALSE(button->activeSelf());
    // The record is not removed by a claim. It stays with levelsPassed at -10000 and its splash
    // unshown, and IsActive turns it down.
    const CCData after = *CharmedChest::Instance().GetEventData();
    EXPECT_EQ(after.levelsPassed, -10000);
    EXPECT_FALSE(CharmedChest::IsSplashPopupShown(after));
    EXPECT_FALSE(CharmedChest::Instance().IsActive(std::optional<CCData>(after)));

    StarChest::Instance().SetUserJourney();
    const SCData journey = *StarChest::Instance().GetEventData();
    ASSERT_TRUE(journey.reward.has_value());
    const std::vector<Reward> items = journey.reward.value_or(SCReward{}).rewardItems;
    // The gold must really be in the journey's reward, at its end, or its absence from the granted
    // list would prove nothing.
    ASSERT_FALSE(items.empty());
    ASSERT_EQ(items.back().type, RewardType::gold);
    const std::vector<Reward> granted = StarChest::Instance().ExtractRewardsExcludingGold(journey);
    EXPECT_EQ(granted, std::vector<Reward>{items.front()});
    // A server chest keeps its gold.
    StarChest::Instance().SetEventData(Star(5, 3));
    EXPECT_EQ(StarChest::Instance().ExtractRewardsExcludingGold(Star(5)).size(), 2u);
}

// The chest ends through ResetEvent and not by running out: two hours pass of a five-hour
// duration. The second call finds nothing to report, so both kinds of report are sent once.
TEST_F(ChestProgressTest, AnEndIsReportedOnceWithTheProgressMade) {
    CompleteLevels(20);
    StarChest::Instance().SetEventData(Star(9));
    ASSERT_TRUE(StarChest::Instance().ShowSplashPopup());
    StarChest::Instance().AddStarsIfNeeded(4);
    // CompleteLevels takes a total, not an increase. Going from 20 to 23 gives the 3 levels that
    // the end report must carry.
    CompleteLevels(23);
    clock().Advance(2 * 3600.0);
    StarChest::Instance().ResetEvent();
    StarChest::Instance().ResetEvent();
    const auto ends = CallsOf("EvStarChestEnd");
    ASSERT_EQ(ends.size(), 1u);
    const AnalyticsParameters& d = ends[0].dictionary;
    EXPECT_EQ(AnalyticsParameters::TextForm(*d.Find("starsCollected")), "4");
    EXPECT_EQ(AnalyticsParameters::TextForm(*d.Find("levelsPassed")), "3");
    // Four stars against a goal of nine.
    EXPECT_EQ(AnalyticsParameters::TextForm(*d.Find("isCompleted")), "False");
    EXPECT_EQ(SentRecords("event_ended").size(), 1u);
    EXPECT_FALSE(StarChest::IsSplashPopupShown(StarChest::Instance().GetEventData()));
}

// Records built in code go through the same version check as a server's: a version that is not
// above the stored one is ignored.
TEST_F(ChestProgressTest, TheBuiltRecordsPassTheServerIntake) {
    CharmedChest::Instance().SetEventData(Charmed(10, -4));
    CharmedChest::Instance().SetTestEventData();
    const CCData test = *CharmedChest::Instance().GetEventData();
    EXPECT_EQ(test.version, 5);
    EXPECT_EQ(test.endTime - test.startTime, TimeSpan::FromMinutes(125));
    EXPECT_EQ(test.reward->rewardItems.size(), 3u);
    // Nothing changes here, as the stored chest has version 5 and the fixed chest brings version
    // 1.
    CharmedChest::Instance().CreateFixedChest(7);
    EXPECT_EQ(CharmedChest::Instance().GetEventData()->version, 5) << "version 1 is not above 5";
    // The saved record has to be replaced before the reset. A reset alone would load version 5
    // again, and the fixed chest would be refused a second time.
    KPlayerPrefs::SetCCData("");
    CharmedChest::ResetForTests();
    CharmedChest::Instance().CreateFixedChest(7);
    const CCData fixed = *CharmedChest::Instance().GetEventData();
    EXPECT_EQ(fixed.afterLevelPassed, 7);
    EXPECT_EQ(fixed.timeBeforeEndNotification, TimeSpan::FromHours(4));
    EXPECT_EQ(fixed.reward->rewardItems[0], Reward(RewardType::potion, 500));

    // Scored before the record is built, because the star chest notes the number of levels passed
    // at that moment.
    CompleteLevels(6);
    StarChest::Instance().SetTestEventData();
    const SCData star = *StarChest::Instance().GetEventData();
    EXPECT_EQ(star.version, 1);
    EXPECT_EQ(star.levelsPassedOnEventStart, 6);
    EXPECT_EQ(star.numberOfStarsNeeded, 20);
}

}  // namespace
