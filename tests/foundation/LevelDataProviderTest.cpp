/*
 * Checks the counts and unlocks that LevelDataProvider works out from the scores stored in KPlayer
 * and a chapter fixture of 50 levels. KPlayer is static, so the fixture resets it before and after
 * a test, and a test sets its scores before asking the provider.
 */
#include "foundation/LevelDataProvider.h"

#include <gtest/gtest.h>

#include "player/KPlayer.h"
#include "support/ChapterDataFixture.h"

namespace {

// Fills levels 1 to count without a gap; a count of 0 gives an empty map.
std::map<int32_t, LevelStats> Passed(int32_t count) {
    std::map<int32_t, LevelStats> scores;
    for (int32_t level = 1; level <= count; ++level) scores[level] = LevelStats(1000, 3);
    return scores;
}

class LevelDataProviderTest : public ::testing::Test {
protected:
    LevelDataProviderTest() { KPlayer::ResetForTests(); }
    ~LevelDataProviderTest() override { KPlayer::ResetForTests(); }

    testsupport::ChapterDataFixture chapters{50};
    LevelDataProvider provider;
};

}  // namespace

TEST_F(LevelDataProviderTest, CountsAndTheClearedGame) {
    EXPECT_EQ(provider.TotalLevelsCount(), 50);
    EXPECT_EQ(provider.CompletedLevelsCount(), 0);
    EXPECT_FALSE(provider.AllLevelsAreCleared());

    // One level short of the total, the last value at which the game is not yet cleared.
    KPlayer::SetLevelScores(Passed(49));
    EXPECT_EQ(provider.CompletedLevelsCount(), 49);
    EXPECT_FALSE(provider.AllLevelsAreCleared());
    KPlayer::SetLevelScores(Passed(50));
    EXPECT_TRUE(provider.AllLevelsAreCleared());
    // More stored scores than levels (levels were taken out): still cleared, not beyond.
    KPlayer::SetLevelScores(Passed(60));
    EXPECT_EQ(provider.CompletedLevelsCount(), 50);
    EXPECT_TRUE(provider.AllLevelsAreCleared());
}

// With 40 levels passed the next is 41, the first that unlocks shooters; with 39 it is 40 and they
// stay locked.
TEST_F(LevelDataProviderTest, ShootersUnlockWhenTheNextLevelIsTheMinimum) {
    struct Case {
        int32_t passed;
        bool unlocked;
    } cases[] = {{0, false}, {39, false}, {40, true}, {45, true}};
    for (const auto& c : cases) {
        KPlayer::SetLevelScores(Passed(c.passed));
        EXPECT_EQ(provider.AreShootersUnlocked(), c.unlocked) << c.passed;
    }
}
