// The shipped level 1 played headless through the level scene as a caller opens it: the scene
// registered once, loaded by name, and the shooter driven by scripted "aim" and "fire" commands.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KChain.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KHUD.h"
#include "gameplay/KLevel.h"
#include "gameplay/LevelState.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KSceneGame.h"
#include "gameplay/KShooter.h"
#include "gameplay/LevelProgressBarGlobal.h"
#include "gameplay/LevelStatsForQuest.h"
#include "player/KPlayer.h"
#include "support/PresentationFixture.h"

namespace {

class SceneGameScenarioTest : public testsupport::PresentationTest {
protected:
    SceneGameScenarioTest() : PresentationTest(540, 960, false) {
        ResetLevel();
        KPlayer::lives = 5;  // the level's start takes one
        KMetaData::CurrentLevel(1);
        KSceneGame::Register();
        burstToken_ = LevelProgressBarGlobal::OnBallDestroyed.AddListener([this] { ++bursts; });
        KLevelTrace::SetListener([this](const std::string& line) {
            if (line.find(" shot ") != std::string::npos) ++shots;
        });
    }
    ~SceneGameScenarioTest() override {
        KLevelTrace::SetListener(nullptr);
        LevelProgressBarGlobal::OnBallDestroyed.RemoveListener(burstToken_);
        ResetLevel();
    }

    // The shipped level's record and tables too: an earlier test in the process may have read
    // its own under the same numbers.
    static void ResetLevel() {
        ResetLevelState();
        KLevel::cachedLevels.clear();
        KMetaData::ResetForTests();
        KHUD::ResetForTests();
    }

    // Aims from the shooter at a world point and fires, through scripted commands on the next
    // two frames.
    void AimAndFire(engine::Vector3 target) {
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        const engine::Vector3 from = camera->WorldToScreenPoint(KShooter::Instance()->transform().position());
        const engine::Vector3 to = camera->WorldToScreenPoint(target);
        const double degrees = std::atan2(to.y - from.y, to.x - from.x) * 180.0 / 3.14159265358979;
        const int frame = engine::Time::frameCount();
        app->AddInputSource(engine::ScriptedInput::FromText(std::to_string(frame + 1) + " aim " +
                                                            std::to_string(degrees) + "\n" +
                                                            std::to_string(frame + 2) + " fire\n"));
        Frames(3);
    }

    // The marble to aim at: the front one of two neighbours of the loaded colour, else any
    // marble of that colour, else the front marble of the board; none on an empty board.
    static KBall* Target(KBallType colour) {
        KBall* sameColour = nullptr;
        KBall* any = nullptr;
        for (const auto& handle : KMain::Instance()->levelPaths) {
            KLevelPath* path = handle.get();
            if (!path || !path->chainOfAllBalls) continue;
            for (const auto& chain : path->chainOfAllBalls->ToArray()) {
                KBall* previous = nullptr;
                for (KBall* ball : chain->ToArray()) {
                    // Far enough from the entrance for a hit to count.
                    if (ball->positionInPath > 3000) {
                        any = ball;
                        if (ball->Type() == colour) {
                            if (previous && previous->Type() == colour) return ball;
                            sameColour = ball;
                        }
                    }
                    previous = ball;
                }
            }
        }
        return sameColour ? sameColour : any;
    }

    int shots = 0;
    int bursts = 0;

private:
    uint64_t burstToken_ = 0;
};

TEST_F(SceneGameScenarioTest, TheLevelsGroupIdIsMadeBeforeItsLifeIsTaken) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(KSceneGame::kSceneName));
    Frames(1);
    EXPECT_EQ(KPlayer::lives, 4);
    EXPECT_EQ(log.CountContaining("Guid error"), 0);
    // Every event of the level carries one group id, until the level's result clears it.
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    ASSERT_NE(pipeline, nullptr);
    const std::string group = pipeline->GetGroupId("gold", 5);
    EXPECT_EQ(pipeline->GetGroupId("lives", -1), group);
    EXPECT_EQ(log.CountContaining("Guid error"), 0);
}

TEST_F(SceneGameScenarioTest, ShotsAtTheShippedFirstLevelBurstMarblesAndScore) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(KSceneGame::kSceneName));
    Frames(1);
    KMain* main = KMain::Instance();
    KShooter* shooter = KShooter::Instance();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(shooter, nullptr);
    ASSERT_NE(KHUD::Instance(), nullptr);
    EXPECT_EQ(main->currentLevel.levelIndex, 1);
    ASSERT_FALSE(main->levelPaths.empty());
    EXPECT_FALSE(shooter->typeOfballsLeft.empty()) << "the shooter takes the level's colours";
    EXPECT_EQ(KPlayer::lives, 4);

    // The opening plays, the level starts and the marbles roll in.
    ASSERT_TRUE(RunUntil([&] { return shooter->CanShoot() && shooter->currentBall(); }, 3000));
    EXPECT_TRUE(KChain::ballsEntered);
    EXPECT_EQ(main->scoreInCurrentLevel, 0);

    for (int attempt = 0; attempt < 15 && (bursts == 0 || main->scoreInCurrentLevel == 0); ++attempt) {
        KBall* loaded = shooter->currentBall();
        ASSERT_NE(loaded, nullptr);
        KBall* target = Target(loaded->Type());
        ASSERT_NE(target, nullptr) << "the board is empty";
        const int before = shots;
        AimAndFire(target->transform().position());
        EXPECT_EQ(shots, before + 1) << "shot " << attempt;
        // The marble flies, lands and the board settles before the next shot.
        ASSERT_TRUE(RunUntil([&] { return shooter->CanShoot() && shooter->currentBall(); }, 600));
    }
    EXPECT_GT(shots, 0);
    EXPECT_GT(bursts, 0);
    EXPECT_GE(main->scoreInCurrentLevel, 50 * 3) << "a burst of three pays at least 50 a marble";
    ASSERT_NE(main->stats, nullptr);
    EXPECT_EQ(static_cast<int>(main->stats->allDestroyedBalls.size()), bursts)
        << "every burst is in the statistics";
    EXPECT_FALSE(KEndLevel::IsEndGame());
}

}  // namespace
