// The treasure chests: how a row of relative goals starts, when it counts as running, how it ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "events/chests/TreasureChest.h"
#include "foundation/KGameSettings.h"
#include "map/chapters/UserJourneyConfig.h"
#include "player/KPlayerPrefs.h"
#include "support/AnalyticsFixture.h"
#include "support/ScopedAssetsFolder.h"
#include "SourceDirs.h"

namespace {

using engine::DateTime;

class TreasureChestTest : public testsupport::AnalyticsTest {
protected:
    TreasureChestTest() {
        KGameSettings::ResetForTests();
        UserJourneyConfig::ResetForTests();
        {
            // The shipped folder is in force only inside this block; asking for the instance here
            // makes it load while the folder is there, and the tests then use that loaded
            // instance.
            testsupport::ScopedAssetsFolder shipped(MARBLE_ASSETS_DIR);
            UserJourneyConfig::Instance();
        }
        TreasureChest::ResetForTests();
    }
    ~TreasureChestTest() override {
        TreasureChest::ResetForTests();
        KGameSettings::ResetForTests();
        UserJourneyConfig::ResetForTests();
    }

    // A server record in its window, not started, with the given relative goals.
    void Deliver(std::vector<int32_t> goals, int32_t version = 1) {
        const DateTime now = installed.clock->Now();
        TCData data;
        data.workingData = TCWorkingData{version, now.AddHours(-1), now.AddDays(1), -600.0f, false};
        for (int32_t goal : goals) data.chests.push_back(TCReward{goal, {Reward(RewardType::gold, 10)}});
        // Passed as JSON text and not as a struct, so the parsing of a delivered record is covered
        // as well.
        TreasureChest::Instance().SetEventData(engine::JsonRecord::ToText(data));
    }
    static std::vector<int32_t> Goals(const TCData& data) {
        std::vector<int32_t> out;
        for (const TCReward& chest : data.chests) out.push_back(chest.levelsPassRequired);
        return out;
    }
    // Reads the record back from the preferences, not from the singleton, so it shows what was
    // saved; it needs a parsable record to be there.
    static TCData Stored() { return *engine::JsonRecord::Parse<TCData>(KPlayerPrefs::GetTCData()); }
};

TEST_F(TreasureChestTest, AStartTurnsTheGoalsIntoScoredLevelCountsOrIsRefused) {
    // Each goal is added to the ones before it and to the scored count: 30 with 2, 3, 2 gives 32,
    // 35, 37. From 445 the same sum reaches 452, past the last level, and the start is refused;
    // the cached goals are then already summed but the stored ones stay relative. A single chest
    // is refused with its goal unchanged.
    const struct {
        const char* name;
        std::vector<int32_t> goals;
        int32_t scored;
        bool started;
        std::vector<int32_t> cached;
    } cases[] = {
        {"three chests", {2, 3, 2}, 30, true, {32, 35, 37}},
        {"a single chest", {2}, 30, false, {2}},
        // The game has 450 levels.
        {"beyond the game's levels", {2, 3, 2}, 445, false, {447, 450, 452}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before the reset, so that the new singleton cannot pick up the record of the
        // case before.
        KPlayerPrefs::SetTCData("");
        TreasureChest::ResetForTests();
        CompleteLevels(c.scored);
        Deliver(c.goals);
        EXPECT_EQ(TreasureChest::Instance().ShowPopupForTheFirstTime(), c.started);
        EXPECT_EQ(TreasureChest::Instance().showFlag, c.started);
        EXPECT_EQ(Goals(*TreasureChest::Instance().GetEventData()), c.cached);
        const TCData stored = Stored();
        if (c.started) {
            // Starting turns -600 into 600 and moves the end from a day ahead to 600 minutes
            // ahead.
            EXPECT_EQ(stored.workingData->time, 600.0f);
            EXPECT_EQ(stored.workingData->end, installed.clock->Now().AddMinutes(600));
            EXPECT_EQ(Goals(stored), c.cached);
            EXPECT_TRUE(TreasureChest::Instance().IsActive());
        } else {
            EXPECT_LT(stored.workingData->time, 0.0f);
            EXPECT_EQ(Goals(stored), c.goals);
            EXPECT_FALSE(TreasureChest::Instance().IsActive());
        }
    }
}

TEST_F(TreasureChestTest, ClaimingEveryChestEndsTheEventAndTheResetReportsTheJourneyItHad) {
    CompleteLevels(3);
    TreasureChest::Instance().SetUserJourney();
    ASSERT_TRUE(TreasureChest::Instance().ShowPopupForTheFirstTime());
    EXPECT_EQ(TreasureChest::Instance().GetMaxLevels(), 6);
    // Days later the journey's chests still run.
    installed.clock->Advance(3 * 24 * 3600.0);
    EXPECT_TRUE(TreasureChest::Instance().IsActive());

    TCData data = *TreasureChest::Instance().GetEventData();
    for (size_t i = 0; i < data.chests.size(); ++i) {
        // Checked before each claim: the event stays active while at least one chest has a
        // positive goal.
        EXPECT_TRUE(TreasureChest::Instance().IsActive()) << i << " claimed";
        // A claim is stored as the goal with its sign turned.
        data.chests[i].levelsPassRequired = -data.chests[i].levelsPassRequired;
        TreasureChest::Instance().SetEventData(data);
    }
    EXPECT_FALSE(TreasureChest::Instance().IsActive());

    // The report must take the journey flag before the reset clears it: the event says true, the
    // stored record afterwards false.
    TreasureChest::Instance().ResetEvent();
    const auto ended = SentRecords("event_ended");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].data["user_journey"], true);
    const TCData reset = Stored();
    EXPECT_EQ(reset.workingData->time, -100.0f);
    EXPECT_FALSE(reset.workingData->isUserJourney);
    EXPECT_EQ(Goals(reset), Goals(data)) << "the chests stay as they are";
}

TEST_F(TreasureChestTest, TheTestRecordRunsInItsWindowAndNothingStoredMeansNoLevelsToGo) {
    // With nothing stored the getters fall back to 0 and TimeSpan::MinValue, and need no record.
    EXPECT_EQ(TreasureChest::Instance().GetMaxLevels(), 0);
    EXPECT_EQ(TreasureChest::Instance().GetTimeLeft(), engine::TimeSpan::MinValue);
    TreasureChest::Instance().SetTestEventData();
    const TCData test = *TreasureChest::Instance().GetEventData();
    EXPECT_EQ(test.workingData->version, 1);
    EXPECT_FALSE(test.workingData->isUserJourney);
    EXPECT_EQ(Goals(test), (std::vector<int32_t>{2, 3, 2}));
    EXPECT_EQ(test.chests[2].rewardItems.size(), 2u);
    EXPECT_EQ(TreasureChest::Instance().GetTimeLeft(), engine::TimeSpan::FromDays(1));
}

}  // namespace
