/*
 * Checks how a level gets easier after repeated fails, and how the fail counts are recorded,
 * stored and loaded. Easing and counting apply only to the level right after the completed ones,
 * so those tests first mark levels as completed, then set or record counts, and then read the
 * result. The balance system, the player and the level data keep static state, which the fixture
 * resets around each test. Stored counts are read once per run, so the order of storing, resetting
 * and loading matters.
 */
#include <gtest/gtest.h>

#include "gameplay/KLevelBalanceSystem.h"
#include "gameplay/KMetaData.h"
#include "map/chapters/ChapterLevelData.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArenaData.h"
#include "support/PlayerPrefsFixture.h"
#include "support/ScopedAssetsFolder.h"

namespace {

// The level fixtures have 30 levels, which caps the count of completed ones.
class LevelBalanceTest : public testsupport::PlayerPrefsTest {
protected:
    // The assets member is set up before this body and torn down after the destructor's body, so
    // both resets run with the fixture folder in place.
    LevelBalanceTest() { Reset(); }
    ~LevelBalanceTest() override { Reset(); }
    // Tests may also call it halfway through to start a new run, after which the stored counts are
    // read again.
    static void Reset() {
        ChapterLevelData::AssetEdited();
        KLevelBalanceSystem::ResetForTests();
        KPlayer::ResetForTests();
        KMetaData::isLevelEasier = 0;
        KArenaData::arenaPlaying = false;
    }
    // The player has completed levels 1 .. n.
    static void CompleteLevels(int32_t n) {
        // After CompleteLevels(11) the next level is 12, the only one that can be eased.
        for (int32_t level = 1; level <= n; ++level) KPlayer::GetLevelScores()[level] = LevelStats{1000, 3};
    }
    // The values let each step show in its own field: the chakra speed, the ball speed, and the
    // length of the factor list.
    static KLevel Level(int32_t index, int32_t difficulty) {
        KLevel level;
        level.levelIndex = index;
        level.levelDifficulty = difficulty;
        level.chakraSpeedIncrease = 0.5f;
        level.speedOfBallInPath = 4;
        level.randomesFactorForBallsInPath = {1, 1, 1, 1, 1, 1, 2};
        return level;
    }

    testsupport::ScopedAssetsFolder assets{testsupport::FixturePath("levels")};
};

struct EasingCase {
    int32_t difficulty;
    int32_t fails;
    int32_t step;  // 0 unchanged, 1 first step, 2 both steps
};

class Easing : public LevelBalanceTest, public ::testing::WithParamInterface<EasingCase> {};

TEST_P(Easing, StepsFollowTheFailCount) {
    const EasingCase& c = GetParam();
    CompleteLevels(11);
    // Loads before the count is written by hand. Loading happens once per run, so no later load
    // can disturb the value.
    KLevelBalanceSystem::LoadLevelFail();
    KLevelBalanceSystem::levelFail[12] = c.fails;
    KLevel eased = KLevelBalanceSystem::GetBalancedLevel(Level(12, c.difficulty));
    EXPECT_EQ(KMetaData::isLevelEasier, c.step);
    EXPECT_FLOAT_EQ(eased.chakraSpeedIncrease, c.step ? 0.75f : 0.5f);
    // Both steps share the two speed changes. The second step differs only in the shorter factor
    // list, 5 entries instead of 7.
    EXPECT_EQ(eased.speedOfBallInPath, c.step ? 3 : 4);
    EXPECT_EQ(eased.randomesFactorForBallsInPath.size(), c.step == 2 ? 5u : 7u);
}

// The first step starts at 5, 10, 15, 20 and 25 fails for difficulties 0 to 4; difficulties 5 and
// -1 stay unchanged even at 100. More fails do not always mean an easier level: at difficulty 0, 7
// fails give both steps, 8 only the first, and 9 both again. The cases therefore sit on both sides
// of such changes.
INSTANTIATE_TEST_SUITE_P(FailCounts, Easing,
                         ::testing::Values(EasingCase{0, 4, 0}, EasingCase{0, 5, 1}, EasingCase{0, 6, 1},
                                           EasingCase{0, 7, 2}, EasingCase{0, 8, 1}, EasingCase{0, 9, 2},
                                           EasingCase{1, 9, 0}, EasingCase{1, 10, 1}, EasingCase{1, 15, 2},
                                           EasingCase{1, 16, 1}, EasingCase{1, 18, 2}, EasingCase{2, 14, 0},
                                           EasingCase{2, 15, 1}, EasingCase{2, 20, 2}, EasingCase{2, 22, 1},
                                           EasingCase{2, 23, 2}, EasingCase{3, 19, 0}, EasingCase{3, 20, 1},
                                           EasingCase{3, 27, 2}, EasingCase{3, 30, 1}, EasingCase{3, 31, 2},
                                           EasingCase{3, 35, 2}, EasingCase{4, 24, 0}, EasingCase{4, 25, 1},
                                           EasingCase{4, 35, 2}, EasingCase{4, 36, 1}, EasingCase{4, 40, 2},
                                           EasingCase{5, 100, 0}, EasingCase{-1, 100, 0}));

TEST_F(LevelBalanceTest, OnlyTheNextLevelIsEased) {
    CompleteLevels(11);
    KLevelBalanceSystem::LoadLevelFail();
    // 50 fails is far past the first threshold of 5, so only the position of the levels, one
    // completed and one too far ahead, can keep them unchanged.
    KLevelBalanceSystem::levelFail[11] = 50;
    KLevelBalanceSystem::levelFail[13] = 50;
    for (int32_t index : {11, 13}) {
        KLevel level = KLevelBalanceSystem::GetBalancedLevel(Level(index, 0));
        EXPECT_EQ(level.speedOfBallInPath, 4) << index;
    }
    EXPECT_EQ(KMetaData::isLevelEasier, 0);
}

TEST_F(LevelBalanceTest, StepParts) {
    EXPECT_EQ(KLevelBalanceSystem::Change_RNDFactor({1, 1, 1, 1, 1, 1, 2}, false),
              (std::vector<int32_t>{1, 1, 1, 1, 2}));
    // Entries of 1 are taken out from the front and the rest keep their order: one goes from this
    // list of four, two from the seven above. Here false shortens the list, while in the speed
    // functions below true makes the change.
    EXPECT_EQ(KLevelBalanceSystem::Change_RNDFactor({2, 1, 3, 1}, false), (std::vector<int32_t>{2, 3, 1}));
    EXPECT_EQ(KLevelBalanceSystem::Change_RNDFactor({1, 2}, true), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(KLevelBalanceSystem::Change_RNDFactor({}, false).empty());
    EXPECT_FLOAT_EQ(KLevelBalanceSystem::Change_ChakraSpeed(0.5f, true), 0.75f);
    // The rise depends on the speed: 0.5 grows by half, 0.8 only by a fifth, and 0 stays 0.
    EXPECT_FLOAT_EQ(KLevelBalanceSystem::Change_ChakraSpeed(0.8f, true), 0.96f);
    EXPECT_FLOAT_EQ(KLevelBalanceSystem::Change_ChakraSpeed(0, true), 0.f);
    EXPECT_FLOAT_EQ(KLevelBalanceSystem::Change_ChakraSpeed(0.5f, false), 0.5f);
    EXPECT_EQ(KLevelBalanceSystem::Change_SpeedOfBall(0, true), 0);  // the built-in speed stays
    EXPECT_EQ(KLevelBalanceSystem::Change_SpeedOfBall(4, true), 3);
    EXPECT_EQ(KLevelBalanceSystem::Change_SpeedOfBall(4, false), 4);
}

TEST_F(LevelBalanceTest, RecordsCountOnlyTheNextLevelOutsideTheArena) {
    CompleteLevels(11);
    KLevelBalanceSystem::SetLevelFail(12, true);
    KLevelBalanceSystem::SetLevelFail(12, true);
    KLevelBalanceSystem::SetLevelFail(12, false);  // a success keeps the count
    KLevelBalanceSystem::SetLevelFail(5, true);    // completed already
    KLevelBalanceSystem::SetLevelFail(14, true);   // not the next one
    KArenaData::arenaPlaying = true;
    KLevelBalanceSystem::SetLevelFail(12, true);
    KArenaData::arenaPlaying = false;
    EXPECT_EQ(KLevelBalanceSystem::GetLevelFailCount(12), 2);
    EXPECT_EQ(KLevelBalanceSystem::GetLevelFailCount(5), 0);
    EXPECT_EQ(KLevelBalanceSystem::GetLevelFailCount(14), 0);
    EXPECT_EQ(KLevelBalanceSystem::GetNUmberOfAllFails(), 2);
    // Written right away, as JSON keyed by level number, completed levels with 0.
    auto stored = engine::JsonRecord::ParseText(KPlayerPrefs::GetUserLevelPlayed());
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ((*stored)["12"], 2);
    EXPECT_EQ((*stored)["5"], 0);
    // Eleven completed levels plus level 12. The refused record for level 14 has left no entry.
    EXPECT_EQ(stored->size(), 12u);
    EXPECT_EQ(temp.store().PendingCount(), 0u);  // saved
}

TEST_F(LevelBalanceTest, SuccessCreatesAZeroCount) {
    CompleteLevels(2);
    KLevelBalanceSystem::SetLevelFail(3, false);
    EXPECT_TRUE(KLevelBalanceSystem::levelFail.count(3));
    // The entry for level 3 exists although it never failed. The text lists levels in ascending
    // order, each closed by a semicolon.
    EXPECT_EQ(KLevelBalanceSystem::GetLevelFailString(), "1 - 0;2 - 0;3 - 0;");
}

TEST_F(LevelBalanceTest, LoadingReadsTheStoreOnceAndAddsCompletedLevels) {
    KPlayerPrefs::SetUserLevelPlayed(R"({"3":4,"7":1})");
    CompleteLevels(2);
    KLevelBalanceSystem::LoadLevelFail();
    // Changes the store after the first load, so a second read would show up as 9 instead of 4 for
    // level 3. Level 7 keeps its stored count although it is neither completed nor next.
    KPlayerPrefs::SetUserLevelPlayed(R"({"3":9})");
    KLevelBalanceSystem::LoadLevelFail();  // once per run
    EXPECT_EQ(KLevelBalanceSystem::GetLevelFailString(), "1 - 0;2 - 0;3 - 4;7 - 1;");
    EXPECT_EQ(KLevelBalanceSystem::GetNUmberOfFailsForLevel(3), 4);
}

TEST_F(LevelBalanceTest, UnreadableStoredCountsStartAfresh) {
    // The last two texts are valid JSON but hold no counts: one key is not a number, and an array
    // has no keys. Each text needs its own Reset, or only the first would be read.
    for (const char* text : {"", "{not json", R"({"x":1})", R"([1,2])"}) {
        Reset();
        KPlayerPrefs::SetUserLevelPlayed(text);
        CompleteLevels(1);
        KLevelBalanceSystem::LoadLevelFail();
        EXPECT_EQ(KLevelBalanceSystem::GetLevelFailString(), "1 - 0;") << text;
    }
}

TEST(KLevelBalanceSystemText, ArrayString) {
    // The comma follows each number, the last one included, so an empty list gives an empty text.
    EXPECT_EQ(KLevelBalanceSystem::GetArrayString({1, 1, 2}), "1,1,2,");
    EXPECT_EQ(KLevelBalanceSystem::GetArrayString({}), "");
}

}  // namespace
