// A won level moves the running map chests: a first pass counts for the charmed chest, stars above
// the level's best for the star chest, and nothing played in the arena counts.
#include <gtest/gtest.h>

#include "events/chests/CharmedChest.h"
#include "events/chests/StarChest.h"
#include "levelflow/popups/KPopupLevelComplete.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArenaData.h"
#include "LevelCompleteFixture.h"

namespace {

// Both chest singletons and the arena flag outlive a test, so they are put back on both sides of
// it. The base class has already built the player state and level tables when this constructor
// runs, and still holds them when this destructor runs.
class LevelCompleteChestsTest : public testsupport::LevelCompleteTest {
protected:
    LevelCompleteChestsTest() {
        CharmedChest::ResetForTests();
        StarChest::ResetForTests();
    }
    ~LevelCompleteChestsTest() override {
        KArenaData::arenaPlaying = false;
        CharmedChest::ResetForTests();
        StarChest::ResetForTests();
    }

    // Both chests running, their splashes shown.
    void StartChests() {
        // The window runs from an hour before the test clock's now to three hours after it, so
        // both events are under way whatever the clock reads.
        const engine::DateTime now = clock().Now();
        CCData charmed;
        charmed.version = 1;
        charmed.startTime = now.AddHours(-1);
        charmed.endTime = now.AddHours(3);
        // The targets, 5 levels and 12 stars, lie above what a row can add (at most 1 level and 2
        // stars), so no chest fills up and the plain counts can be compared.
        charmed.numberOfPassedLevelsNeeded = 5;
        charmed.reward = CCReward{};
        CharmedChest::Instance().SetEventData(charmed);
        SCData star;
        star.version = 1;
        star.startTime = now.AddHours(-1);
        star.endTime = now.AddHours(3);
        star.numberOfStarsNeeded = 12;
        star.reward = SCReward{};
        StarChest::Instance().SetEventData(star);
    }
};

TEST_F(LevelCompleteChestsTest, NewGroundMovesTheChestsAndReplaysOrTheArenaDoNot) {
    const struct {
        const char* name;
        bool stored;  // {2500, 2} stored before the play
        int32_t score;
        bool arena;
        int32_t levelsPassed, starsCollected;
    } cases[] = {
        {"first pass", false, 2500, false, 1, 2},
        {"worse replay", true, 1500, false, 0, 0},
        {"better replay", true, 3100, false, 0, 1},
        {"arena", false, 3100, true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CompleteLevels(testsupport::LevelCompleteTest::kLevel - 1);
        if (c.stored) KPlayer::GetLevelScores()[testsupport::LevelCompleteTest::kLevel] = LevelStats(2500, 2);
        // Fresh event data for each row: the counts read below then belong to this play alone, not
        // to the row before.
        StartChests();
        KArenaData::arenaPlaying = c.arena;
        KPopupLevelComplete* popup = Make();
        ASSERT_NE(popup, nullptr);
        // The tables' thresholds are 1000, 2000 and 3000, so 1500 earns one star, 2500 two and
        // 3100 three. Over a stored two, 3100 adds 3 - 2 = 1 star and 1500 adds none.
        popup->tempScore = c.score;
        popup->SaveScore();
        EXPECT_EQ(CharmedChest::Instance().GetEventData()->levelsPassed, c.levelsPassed);
        EXPECT_EQ(StarChest::Instance().GetEventData()->starsCollected, c.starsCollected);
        engine::GameObject::Destroy(&popup->gameObject());
        KArenaData::arenaPlaying = false;
    }
}

}  // namespace
