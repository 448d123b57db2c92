#include "gameplay/NearLossSlowDown.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/JsonRecord.h"
#include "engine/Templates.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KMetaData.h"
#include "levelflow/tutorials/TutorialLevels.h"
#include "player/KPlayer.h"
#include "support/LevelEndFixture.h"
#include "support/PathFixtures.h"

namespace {

using testsupport::StraightPathPoints;
using Flow = KMain::GameFlow;

constexpr int32_t kPoints = 20000;
constexpr int32_t kNearLossPosition = 18000;  // 90 % of the path

class NearLossSlowDownTest : public testsupport::LevelEndTest {
protected:
    NearLossSlowDownTest() {
        engine::Templates::Register("RedAlertShadow", [](engine::GameObject&) {});
        path = AddPath(StraightPathPoints(kPoints));
        Frames(1);  // the controller's set-up, which stands the flow
        KMain::GF(Flow::FORWARD);
    }
    ~NearLossSlowDownTest() override { engine::Templates::Unregister("RedAlertShadow"); }

    void Watch() { main->StartCoroutine(nearLoss.PeriodicallyCheck(path->handle<KLevelPath>())); }
    KBall* Front() { return path->chainOfAllBalls->Last()->Value()->LastBall(); }
    static int32_t AlertsShown() {
        return engine::GameObject::Find("RedAlertShadow") ? 1 : 0;
    }

    KLevelPath* path = nullptr;
    NearLossSlowDown nearLoss{"RedAlertShadow", TutorialLevels::Instance()};
};

TEST_F(NearLossSlowDownTest, OnlyASingleChainWithItsFrontMarbleAtNinetyPercentCounts) {
    EXPECT_FALSE(NearLossSlowDown::IsNearLoss(*path));  // no chain
    auto chain = AddChain(path, kNearLossPosition - 640, {KBallType::red});
    EXPECT_FALSE(NearLossSlowDown::IsNearLoss(*path));  // 89.7 %
    chain->LastBall()->positionInPath = kNearLossPosition;
    EXPECT_TRUE(NearLossSlowDown::IsNearLoss(*path));
    // A second chain behind it, however close the front one is to the hole.
    auto rear = path->chainOfAllBalls->NewChain();
    path->chainOfAllBalls->AddFirst(rear);
    EXPECT_FALSE(NearLossSlowDown::IsNearLoss(*path));
}

TEST_F(NearLossSlowDownTest, TheFirstNearLossSlowsForFiveSecondsAndShowsOneAlertUntilItPasses) {
    AddChain(path, kNearLossPosition, {KBallType::red});
    Watch();
    Frames(1);
    EXPECT_TRUE(nearLoss.nearLossSlowActivated());
    EXPECT_EQ(KMain::GF(), Flow::MINORSLOW);
    EXPECT_TRUE(nearLoss.isRedAlertOnScreen());
    EXPECT_EQ(AlertsShown(), 1);

    Frames(290, 1.0 / 60);  // about 4.85 s
    EXPECT_EQ(KMain::GF(), Flow::MINORSLOW);
    EXPECT_EQ(AlertsShown(), 1);
    Frames(15, 1.0 / 60);
    EXPECT_EQ(KMain::GF(), Flow::FORWARD);

    Front()->positionInPath = 5000;  // pushed back
    Frames(2);
    EXPECT_FALSE(nearLoss.isRedAlertOnScreen());
    EXPECT_EQ(AlertsShown(), 0);

    // Once per level: a second near loss neither slows nor alerts.
    Front()->positionInPath = kNearLossPosition;
    Frames(2);
    EXPECT_EQ(KMain::GF(), Flow::FORWARD);
    EXPECT_EQ(AlertsShown(), 0);
}

TEST_F(NearLossSlowDownTest, AFlowChangedMeanwhileIsNotUndone) {
    AddChain(path, kNearLossPosition, {KBallType::red});
    Watch();
    Frames(1);
    ASSERT_EQ(KMain::GF(), Flow::MINORSLOW);
    KMain::GF(Flow::SLOW);  // a slow power-up burst
    Frames(360);
    EXPECT_EQ(KMain::GF(), Flow::SLOW);
}

TEST_F(NearLossSlowDownTest, TheAlertGoesWhenTheLevelEnds) {
    AddChain(path, kNearLossPosition, {KBallType::red});
    Watch();
    Frames(1);
    ASSERT_EQ(AlertsShown(), 1);
    KEndLevel::endGame = true;
    Frames(2);
    EXPECT_EQ(AlertsShown(), 0);
    EXPECT_TRUE(nearLoss.pulsingBoosters().empty());
}

TEST_F(NearLossSlowDownTest, TheBoosterPulsesWhileTheNearLossLasts) {
    KMetaData::CurrentLevel(19);  // the green booster's own level
    AddChain(path, kNearLossPosition, {KBallType::red});
    Watch();
    Frames(3);
    EXPECT_EQ(nearLoss.pulsingBoosters(), (std::set<int32_t>{2}));
    Front()->positionInPath = 4000;
    Frames(2);
    EXPECT_TRUE(nearLoss.pulsingBoosters().empty());
}

TEST_F(NearLossSlowDownTest, BoosterChoice) {
    struct Case {
        int32_t level;
        std::map<int32_t, int32_t> owned;
        int32_t completed;
        int32_t chosen;
    } cases[] = {
        {19, {}, 0, 2},                 // free on its tutorial level, even with none owned
        {37, {{2, 9}}, 0, 1},           //
        {28, {}, 0, 3},                 //
        {50, {{2, 3}, {3, 3}}, 49, 2},  // most owned, the lower index on a tie
        {50, {{1, 5}, {3, 4}}, 49, 1},  //
        {50, {}, 30, 3},                // none owned: red once the shockwave tutorial is reached
        {50, {}, 18, 2},                // green from the thunderbolt tutorial on
        {50, {}, 5, 0},                 // nothing to point at yet
    };
    for (const Case& c : cases) {
        KPlayer::ResetForTests();
        for (auto [index, count] : c.owned) KPlayer::UpdatePlayerBoosters(index, count, c.level, "test");
        std::map<int32_t, LevelStats> scores;
        for (int32_t level = 1; level <= c.completed; ++level) scores[level] = {1000, 1};
        KPlayer::SetLevelScores(scores);
        KMetaData::CurrentLevel(c.level);
        EXPECT_EQ(nearLoss.GetHighestStashedBooster(), c.chosen) << "level " << c.level << " completed " << c.completed;
    }
}

TEST(TutorialLevelsAsset, ShipsOneDistinctLevelPerTutorial) {
    TutorialLevels::ResetForTests();
    const TutorialLevels* asset = TutorialLevels::Instance();
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->AimTutorial(), 1);
    EXPECT_EQ(asset->ThunderboltTutorial(), 19);
    EXPECT_EQ(asset->ShockwaveTutorial(), 28);
    EXPECT_EQ(asset->SuperstormTutorial(), 37);
    EXPECT_EQ(asset->ShooterReplaceArenaTutorial(), 92);
    EXPECT_EQ(asset->DefrostTutorial(), 701);
    // Every field is in the shipped file (none left at a default by a missing member) and the
    // levels are distinct, one tutorial per level.
    engine::Json json = engine::JsonRecord::ToJson(*asset);
    std::set<int32_t> levels;
    for (auto& [name, value] : json.items()) levels.insert(value.get<int32_t>());
    EXPECT_EQ(json.size(), 26u);
    EXPECT_EQ(levels.size(), 26u);
}

}  // namespace
