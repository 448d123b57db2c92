// The won level's ending on shipped levels in the real level scene: the popup opens over marbles
// still rolling, clears them its level type's way and comes in with its buttons.
#include <gtest/gtest.h>

#include <string>

#include "LevelSimulation.h"
#include "engine/Engine.h"
#include "gameplay/KBall.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "levelflow/popups/KPopupLevelComplete.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

TEST(WonLevelEndingTest, TimedBossAndDragonflyLevelsClearTheirMarblesBeforeThePopupComesIn) {
    const struct {
        int32_t level;
        LevelType type;
    } cases[] = {{11, LevelType::TIMED}, {10, LevelType::VIZOZUD}, {5, LevelType::DRAGONFLY}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        engine::LogCapture quiet;
        LevelSimulation sim({.level = c.level, .seed = 1, .frameDt = 1.0 / 30.0, .width = 540, .height = 960});
        ASSERT_TRUE(sim.Start()) << sim.StartError();
        ASSERT_EQ(KMetaData::GetCurrentLevelType(), c.type);
        // Long enough for the chains to roll in, too short to lose.
        for (int frame = 0; frame < 150; ++frame) sim.Step();
        KMain* main = KMain::Instance();
        ASSERT_NE(main, nullptr);
        ASSERT_FALSE(main->GetAllBallsOnScreen().empty());
        KSingletonePopupController::Instance()->ShowPopupNow(PopupType::PopupLevelComplete);
        auto top = KSingletonePopupController::Instance()->popupStack.Top();
        ASSERT_TRUE(top && top->popupObject);
        KPopupLevelComplete* popup = top->popupObject->GetComponent<KPopupLevelComplete>();
        ASSERT_NE(popup, nullptr);

        for (int frame = 0; frame < 300; ++frame) sim.Step();
        for (KBall* ball : main->GetAllBallsOnScreen()) EXPECT_TRUE(ball->InPool) << "a marble is left";
        int groundBalls = 0;
        for (const auto& child : popup->gameObject().children().front()->children())
            groundBalls += child->name() == "GroundBalls";
        EXPECT_EQ(groundBalls, static_cast<int>(main->levelPaths.size()));
        engine::GameObject* ok = popup->gameObject().FindChild("Panel/ButtonContinue");
        EXPECT_TRUE(ok && ok->activeInHierarchy());
    }
}

}  // namespace
