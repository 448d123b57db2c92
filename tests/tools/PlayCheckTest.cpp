#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "LevelBot.h"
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

TEST_F(PlayCheckTest, ALevelNeverWonIsAFailureUnlessItAwaitsTuning) {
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
    settings.awaitingTuning = {5};
    const PlayCheck::Report report = PlayCheck::Run(shipped, settings);
    ASSERT_EQ(report.lines.size(), 3u);
    EXPECT_EQ(report.failures, 2u);
    EXPECT_EQ(report.awaiting, 1u);
    EXPECT_NE(report.lines[0].find("play level 2 (clear-all): 0/2 wins"), std::string::npos) << report.lines[0];
    EXPECT_NE(report.lines[0].find("[cut off 3 s, cut off 3 s] never won"), std::string::npos) << report.lines[0];
    EXPECT_NE(report.lines[1].find("play level 5 (dragonfly): 0/2 wins"), std::string::npos) << report.lines[1];
    EXPECT_NE(report.lines[1].find("never won (awaiting tuning)"), std::string::npos) << report.lines[1];
    EXPECT_NE(report.lines[2].find("play level 10 (boss): 0/2 wins"), std::string::npos) << report.lines[2];
}

TEST_F(PlayCheckTest, TheBotBeatsTheBossOfTheFirstBossLevel) {
    const PlayCheck::Outcome outcome = PlayCheck::Play(10, 1, PlayCheck::Settings{});
    ASSERT_TRUE(outcome.started);
    EXPECT_EQ(outcome.result, "win");
}

TEST(PlayCheckStarsTest, SuggestedStarsRiseAboveTheFirst) {
    // 0.6 and 1 times the mean score, in steps of 500.
    EXPECT_EQ(PlayCheck::SuggestStars(30000), (std::vector<int32_t>{18000, 30000}));
    // A boss level's first star is most of what beating him scores.
    EXPECT_EQ(PlayCheck::SuggestStars(28000, 18000), (std::vector<int32_t>{18500, 28000}));
    EXPECT_EQ(PlayCheck::SuggestStars(20000, 19800), (std::vector<int32_t>{20300, 20800}));
}

}  // namespace

namespace {

TEST(LevelBotTest, AMarbleThatMatchesNothingIsThrownThroughTheWidestGap) {
    using engine::Vector2;
    // A ring of marbles around the shooter with one wide gap, towards +x.
    std::vector<Vector2> ring;
    for (int degrees = 30; degrees <= 330; degrees += 10) {
        const float a = static_cast<float>(degrees) * engine::Mathf::Deg2Rad;
        ring.push_back(Vector2{std::cos(a), std::sin(a)} * 3.0f);
    }
    const auto away = LevelBot::ClearDirection(ring, {0, 0}, 0.96f);
    ASSERT_TRUE(away.has_value());
    EXPECT_GT(away->x, 0.99f);
    // Closing the gap leaves no free line; the marbles behind the shooter never block it.
    ring.push_back({3.0f, 0.0f});
    EXPECT_FALSE(LevelBot::ClearDirection(ring, {0, 0}, 0.96f).has_value());
    EXPECT_TRUE(LevelBot::ClearDirection({{-3.0f, 0.0f}}, {0, 0}, 0.96f).has_value());
}

}  // namespace
