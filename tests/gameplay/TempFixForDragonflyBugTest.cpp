/*
 * Checks a watchdog component that, once feeding is over and the board is empty, takes the missing
 * dragonflies off the count of entered ones and sends one error record with their number. The
 * fixture sets up a level past its feeding time; a test sets dragonFlyLeftToCollect, adds the
 * watchdog and runs frames. It then reads dragonflyEntered and the records found in the log.
 */
#include "gameplay/specials/TempFixForDragonflyBug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/ClientTracker.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/GameObject.h"
#include "foundation/KGameSettings.h"
#include "gameplay/KEndLevel.h"
#include "player/KPlayerPrefs.h"
#include "support/LevelEndFixture.h"

namespace {

// A dragonfly level whose feeding is over with every dragonfly let in, and the event pipeline
// running, whose records are read back from the log.
class TempFixForDragonflyBugTest : public testsupport::LevelEndTest {
protected:
    TempFixForDragonflyBugTest() {
        UseLevel(LevelType::DRAGONFLY, 0);
        KPlayerPrefs::SetPrivacyPolicyAccepted(true);
        KGameSettings::SetGametunerLoggingEnabled(true);  // the tracker's line for each event
        FHAnalytics::ClientTracker::ResetForTests();
        FHAnalytics::SnowPlowAnalyticsManager::Instance()->InitWithoutUniqueIdForTests(false);
        // The level time of 20 is past the feeding limit of 10 and all 30 dragonflies have
        // entered, so feeding counts as finished.
        main->currentLevel.timeForInsertingBalls = 10;
        main->currentLevel.dragonflyToCollect = 30;
        main->dragonflyEntered = 30;
        hud->tempTimeInLevel = 20;
        path = AddPath(StraightPath());
    }

    // The tracker's state is static, so it is reset after a test as well as before it.
    ~TempFixForDragonflyBugTest() override { FHAnalytics::ClientTracker::ResetForTests(); }

    static std::vector<KLevelPath::PathPoint> StraightPath() {
        std::vector<KLevelPath::PathPoint> points;
        // The 20000 points lie 0.0005 apart and run from x = -5 to just under 5.
        for (int i = 0; i < 20000; ++i) points.push_back({-5 + i * 0.0005f, 0, 0});
        return points;
    }

    TempFixForDragonflyBug* Watch() {
        return main->gameObject().AddComponent<TempFixForDragonflyBug>();
    }

    // The stack texts of the error records sent.
    std::vector<std::string> Errors() const {
        // The tracker prepares events on its workers: wait until every one logged is done.
        EXPECT_TRUE(FHAnalytics::ClientTracker::Flush());
        const std::string prefix = "Tracker: tracked error ";
        std::vector<std::string> found;
        for (const auto& entry : log.Entries()) {
            if (entry.message.find(prefix) == std::string::npos) continue;
            // A tracked error of another kind fails the test here instead of being skipped.
            EXPECT_NE(entry.message.find("\"error\":\"DragonflyStuck\""), std::string::npos) << entry.message;
            EXPECT_NE(entry.message.find("\"origin\":\"DragonflyTempFix\""), std::string::npos) << entry.message;
            const size_t at = entry.message.find("\"stack_dump\":\"");
            if (at != std::string::npos) {
                // 14 is the length of the searched key text, its quotes and colon included. The
                // value runs up to the next quote.
                const size_t from = at + 14;
                found.push_back(entry.message.substr(from, entry.message.find('"', from) - from));
            }
        }
        return found;
    }

    KLevelPath* path = nullptr;
};

TEST_F(TempFixForDragonflyBugTest, LostDragonfliesAreGivenBackOnceWhenTheBoardEmpties) {
    main->dragonFlyLeftToCollect = 2;
    // Marbles on the board: it waits.
    auto chain = AddChain(path, 3000, {KBallType::red, KBallType::blue});
    TempFixForDragonflyBug* watchdog = Watch();
    // 150 frames of 0.02 make three seconds: enough to notice the end of feeding, while the two
    // marbles hold back the correction.
    Frames(150, 0.02);
    EXPECT_TRUE(watchdog->ballsFinishedSpawning);
    EXPECT_FALSE(watchdog->fixDragonflyDone);
    EXPECT_EQ(main->dragonflyEntered, 30);

    main->DestroyAllBalls();
    Frames(60, 0.02);
    EXPECT_TRUE(watchdog->fixDragonflyDone);
    // Two were still to collect, so 30 - 2 = 28, and the record carries the 2.
    EXPECT_EQ(main->dragonflyEntered, 28);
    EXPECT_EQ(Errors(), std::vector<std::string>{"2"});

    // Only the first empty board.
    main->dragonflyEntered = 30;
    Frames(120, 0.02);
    EXPECT_EQ(main->dragonflyEntered, 30);
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(TempFixForDragonflyBugTest, AtMostTwentyAreGivenBack) {
    // 25 missing are cut to 20, so 30 - 20 = 10 and the record says 20, not 25.
    main->dragonFlyLeftToCollect = 25;
    Watch();
    Frames(60, 0.02);
    EXPECT_EQ(main->dragonflyEntered, 10);
    EXPECT_EQ(Errors(), std::vector<std::string>{"20"});
}

TEST_F(TempFixForDragonflyBugTest, NothingMissingChangesNothingAndWaitingForTheFeedHoldsIt) {
    main->dragonFlyLeftToCollect = 0;
    TempFixForDragonflyBug* watchdog = Watch();
    Frames(60, 0.02);
    // With nothing missing the watchdog still finishes its work, but sends no record.
    EXPECT_TRUE(watchdog->fixDragonflyDone);
    EXPECT_EQ(main->dragonflyEntered, 30);
    EXPECT_TRUE(Errors().empty());

    // Still feeding: it does not look at the board yet.
    hud->tempTimeInLevel = 0;
    main->dragonFlyLeftToCollect = 5;
    TempFixForDragonflyBug* early = Watch();
    Frames(60, 0.02);
    EXPECT_FALSE(early->ballsFinishedSpawning);
    EXPECT_EQ(main->dragonflyEntered, 30);
}

TEST(TempDragonflyFixSetting, IsOffByDefault) {
    EXPECT_FALSE(KGameSettingsScalars{}.tempDragonflyFix);
}

}  // namespace
