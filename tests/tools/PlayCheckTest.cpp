#include <gtest/gtest.h>

#include "PlayCheck.h"
#include "engine/Log.h"

namespace {

using levelcheck::LoadedLevel;
using levelcheck::PlayCheck;

constexpr int32_t clearAllLevel = 2;

class PlayCheckTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }
};

TEST_F(PlayCheckTest, TheBotPlaysAClearAllLevelToItsEnd) {
    PlayCheck::Settings settings;
    const PlayCheck::Outcome outcome = PlayCheck::Play(clearAllLevel, 1, settings);
    ASSERT_TRUE(outcome.started);
    EXPECT_GT(outcome.shots, 10);
    EXPECT_TRUE(outcome.result == "win" || outcome.result == "loss") << "cut off after " << outcome.seconds << " s";
    // The feeding alone lasts longer than this; a cut-off run would stop at the cap.
    EXPECT_GT(outcome.seconds, 15);
    EXPECT_LT(outcome.seconds, settings.maxSeconds);
}

TEST_F(PlayCheckTest, ALevelNeverWonIsAFailureAndOnlyClearAllAndTimedLevelsPlay) {
    levelcheck::ShippedLevels shipped;
    for (auto [number, type] : {std::pair{clearAllLevel, LevelType::DESTROY_ALL}, {5, LevelType::DRAGONFLY},
                                {10, LevelType::VIZOZUD}}) {
        LoadedLevel level;
        level.number = number;
        level.entry.levelType = type;
        shipped.levels.push_back(level);
    }
    PlayCheck::Settings settings;
    settings.seeds = 2;
    settings.maxSeconds = 3;  // nobody clears a level in three seconds
    const PlayCheck::Report report = PlayCheck::Run(shipped, settings);
    ASSERT_EQ(report.lines.size(), 1u);
    EXPECT_EQ(report.failures, 1u);
    EXPECT_NE(report.lines[0].find("play level 2 (clear-all): 0/2 wins"), std::string::npos) << report.lines[0];
    EXPECT_NE(report.lines[0].find("[cut off 3 s, cut off 3 s] never won"), std::string::npos) << report.lines[0];
}

}  // namespace
