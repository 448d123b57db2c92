// The level-crusher offer condition: who is offered the crusher after a loss, counted since
// unlimited lives began, and the shipped definition it is read from.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "events/legacy/LevelCrusherEventController.h"
#include "foundation/KGameSettings.h"
#include "gameplay/KMetaData.h"
#include "liveops/LiveOpsService.h"
#include "player/KPlayer.h"
#include "player/LevelFailData.h"
#include "support/PlayerStateFixture.h"
#include "support/ScopedAssetsFolder.h"
#include "SourceDirs.h"

namespace {

// The level whose failures are counted. The number of completed levels, which the table below
// varies between 30 and 31, is set separately through CompleteLevels.
constexpr int32_t kLevel = 40;

// Each test arranges lives, completed levels and the stored failure record, then asks a controller
// for its verdict. Under unlimited lives the expected verdicts follow one sum: failures now, minus
// failures in the snapshot, plus one, must be a multiple of the condition, which is four by
// default. With 2 in the snapshot, 5 failures give 5 - 2 + 1 = 4 and an offer, while 6 give 5 and
// none.
class LevelCrusherTest : public testsupport::PlayerStateTest {
protected:
    LevelCrusherTest() {
        KGameSettings::forceLevelCrusher = false;
        KMetaData::CurrentLevel(kLevel);
        service = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
        crusher = std::make_shared<LevelCrusherEventController>();
        service->gameEvents.push_back(crusher);
    }
    // The switch is static and outlives the fixture. A test stopped by a fatal assertion in the
    // forced case would otherwise hand it on to later tests.
    ~LevelCrusherTest() override { KGameSettings::forceLevelCrusher = false; }

    // The stored failed-levels record gets `count` failures of the level.
    static void Fail(int32_t count, int32_t level = kLevel) {
        // There is no separate save step here, so the tests rely on AddLevelFailed to store each
        // failure where the next Load finds it.
        LevelFailData record = LevelFailData::Load();
        for (int32_t i = 0; i < count; ++i) record.AddLevelFailed(level);
    }
    // Brings the record up to a total instead of adding to it: with 2 stored, Failures(5) adds 3.
    // It cannot lower the count, because a negative difference runs the loop in Fail zero times,
    // so totals within a test must ascend.
    static void Failures(int32_t total) { Fail(total - LevelFailData::Load().GetFailCount(kLevel)); }

    LiveOpsService* service = nullptr;
    std::shared_ptr<LevelCrusherEventController> crusher;
};

TEST_F(LevelCrusherTest, TheOfferFollowsTheLevelsTheLivesAndTheFailuresSinceUnlimitedLives) {
    struct Case {
        const char* name;
        int32_t completed;
        int32_t failedAtSnapshot;  // -1: no entry for the level at all
        bool unlimited;
        int32_t lives;
        std::vector<std::pair<int32_t, bool>> failuresAndOffer;
        bool force = false;
    };
    // Neighbouring rows differ in few inputs, so a failing row points at its rule: the forced row
    // is offered the crusher despite 30 levels, five lives and no failures. The unlimited rows
    // stand last because the loop never switches unlimited lives off.
    const Case cases[] = {
        {"30 levels never", 30, 3, false, 0, {{4, false}}},
        {"30 levels with the debug switch", 30, -1, false, 5, {{0, true}}, true},
        {"no entry for the level never", 31, -1, false, 0, {{0, false}}},
        {"one life left", 31, 2, false, 1, {{3, false}}},
        {"no life left", 31, 2, false, 0, {{3, true}}},
        {"unlimited, 2 at the snapshot",
         31,
         2,
         true,
         5,
         {{3, false}, {4, false}, {5, true}, {6, false}, {8, false}, {9, true}, {13, true}}},
        {"unlimited, none at the snapshot",
         31,
         0,
         true,
         5,
         {{1, false}, {2, false}, {3, true}, {4, false}, {7, true}, {11, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored snapshot, the stored failures and the controller's own copy of the snapshot
        // all outlast a pass of the loop, so each is replaced before the next case.
        KPlayerPrefs::DeleteKey(KPlayerPrefs::FAILED_LEVELS_SNAPSHOT);
        KPlayerPrefs::SetLevelsFailed("");
        crusher = std::make_shared<LevelCrusherEventController>();
        service->gameEvents = {crusher};
        KGameSettings::forceLevelCrusher = c.force;
        CompleteLevels(c.completed);
        // Must come before unlimited lives begin, so that the snapshot already contains these
        // failures.
        if (c.failedAtSnapshot > 0) Fail(c.failedAtSnapshot);
        KPlayer::SetPlayerLives(c.lives);
        if (c.unlimited) KPlayer::SetInfinityLivesPlay(3600, "test");  // takes the snapshot
        KPlayer::SetPlayerLives(c.lives);
        ASSERT_EQ(KPlayer::InfinityLivesPlayON(), c.unlimited);
        // The failures build up within a case. From a snapshot of 2, the totals 5, 9 and 13 give
        // 4, 8 and 12, so the offer returns on every fourth count.
        for (auto [failures, offered] : c.failuresAndOffer) {
            if (failures > 0) Failures(failures);
            EXPECT_EQ(crusher->CheckIfLevelCrusherOfferAvailable(), offered) << failures << " failures";
        }
    }
}

TEST_F(LevelCrusherTest, ActivatingUnlimitedLivesAgainStartsTheCountAfresh) {
    CompleteLevels(31);
    Fail(2);
    KPlayer::SetInfinityLivesPlay(600, "test");
    Failures(5);
    EXPECT_TRUE(crusher->CheckIfLevelCrusherOfferAvailable());
    // The new snapshot moves the base from 2 to 5: the same 5 failures now count as 5 - 5 + 1 = 1,
    // and the next offer waits for 8 - 5 + 1 = 4.
    KPlayer::SetInfinityLivesPlay(600, "test");  // the snapshot now holds 5
    EXPECT_FALSE(crusher->CheckIfLevelCrusherOfferAvailable());
    Failures(8);
    EXPECT_TRUE(crusher->CheckIfLevelCrusherOfferAvailable());
}

TEST_F(LevelCrusherTest, TheStoredSnapshotIsReadBackAndNoneIsTakenWhenNothingIsStored) {
    CompleteLevels(31);
    Fail(2);
    crusher->TakeFailedLevelsSnapshot();
    const std::string stored = KPlayerPrefs::GetString(KPlayerPrefs::FAILED_LEVELS_SNAPSHOT);
    EXPECT_NE(stored.find("\"failedLevels\""), std::string::npos);
    Failures(5);

    // A new session's definition has no snapshot in memory: it reads the stored one.
    LevelCrusherEventController fresh;
    // Checked before the condition is asked for, since that call is what loads the snapshot into
    // memory.
    EXPECT_FALSE(fresh.failedLevelsSnapshot());
    EXPECT_TRUE(fresh.CheckInfinityLivesCondition());  // 5 - 2 + 1 = 4
    ASSERT_TRUE(fresh.failedLevelsSnapshot());
    EXPECT_EQ(fresh.failedLevelsSnapshot()->GetFailCount(kLevel), 2);

    // Nothing stored: the snapshot is taken now, from the current record.
    KPlayerPrefs::DeleteKey(KPlayerPrefs::FAILED_LEVELS_SNAPSHOT);
    LevelCrusherEventController none;
    EXPECT_FALSE(none.CheckInfinityLivesCondition());  // 5 - 5 + 1 = 1
    EXPECT_EQ(none.failedLevelsSnapshot()->GetFailCount(kLevel), 5);
    EXPECT_FALSE(KPlayerPrefs::GetString(KPlayerPrefs::FAILED_LEVELS_SNAPSHOT).empty());
}

TEST_F(LevelCrusherTest, TheDefinitionIsReadFromItsAssetAndABrokenConditionCountsAsFour) {
    testsupport::ScopedAssetsFolder shippedAssets(MARBLE_ASSETS_DIR);
    auto shipped = LevelCrusherEventController::LoadFromAssets();
    ASSERT_EQ(shipped.size(), 1u);
    EXPECT_EQ(shipped[0]->infinityLivesFailCountCondition, 4);

    struct Case {
        const char* json;
        int32_t condition;
        bool logged;
    };
    // A missing key silently gives the default. Zero, a negative number and a value of the wrong
    // type also give four, but each is logged once.
    const Case cases[] = {
        {R"({"infinityLivesFailCountCondition": 6})", 6, false},
        {R"({})", 4, false},
        {R"({"infinityLivesFailCountCondition": 0})", 4, true},
        {R"({"infinityLivesFailCountCondition": -2})", 4, true},
        {R"({"infinityLivesFailCountCondition": "six"})", 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The log keeps growing over the loop, so each case compares the count before and after
        // its own read.
        const int before = log.CountContaining("infinityLivesFailCountCondition");
        auto read = LevelCrusherEventController::FromJson(engine::Json::parse(c.json));
        EXPECT_EQ(read->infinityLivesFailCountCondition, c.condition);
        EXPECT_EQ(log.CountContaining("infinityLivesFailCountCondition") - before, c.logged ? 1 : 0);
    }

    // A condition set to zero in code still never divides by zero.
    CompleteLevels(31);
    Fail(2);
    KPlayer::SetInfinityLivesPlay(600, "test");
    // Set directly on the object, past the check made when reading JSON. The sum here is 5 - 2 + 1
    // = 4, and an integer remainder by zero would be undefined behaviour.
    crusher->infinityLivesFailCountCondition = 0;
    Failures(5);
    EXPECT_TRUE(crusher->CheckIfLevelCrusherOfferAvailable());
}

}  // namespace
