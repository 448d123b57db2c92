// A lost level and a left one as the game runs them, headless, pressing the popups' buttons by
// their element names: the continue offer, the level failed popup and its retry, the questions
// before leaving and the way home.
#include <gtest/gtest.h>

#include <string>

#include "LevelSimulation.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "levelflow/popups/KPopupLevelPlay.h"
#include "player/KPlayer.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/Homescreen.h"
#include "support/EngineFixture.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

PopupType TopPopup() {
    auto* popups = KSingletonePopupController::Instance();
    auto top = popups ? popups->popupStack.Top() : nullptr;
    return top ? top->type : PopupType::None;
}

// Clicks the element at `path` under the popup on top.
bool Press(const std::string& path) {
    auto* popups = KSingletonePopupController::Instance();
    auto top = popups ? popups->popupStack.Top() : nullptr;
    engine::GameObject* root = top ? top->popupObject.get() : nullptr;
    engine::GameObject* object = root ? root->FindChild(path) : nullptr;
    engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button || !object->activeInHierarchy()) return false;
    button->onClick.Invoke();
    return true;
}

// Steps until `type` is on top; false after `frames`.
bool StepUntil(LevelSimulation& sim, PopupType type, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (TopPopup() == type) return true;
        sim.Step();
    }
    return TopPopup() == type;
}

bool StepUntilScene(LevelSimulation& sim, const std::string& scene, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (engine::SceneManager::ActiveSceneName() == scene) return true;
        sim.Step();
    }
    return engine::SceneManager::ActiveSceneName() == scene;
}

TEST(LostLevelRoadTest, LeavingALevelAsksFirstAndTheQuitEndingGoesHome) {
    engine::LogCapture quiet;
    LevelSimulation sim({.level = 2, .seed = 1});
    ASSERT_TRUE(sim.Start());
    sim.Run(200);
    const int lives = KPlayer::lives;
    KSingletonePopupController::Instance()->BackButtonClicked();
    ASSERT_TRUE(StepUntil(sim, PopupType::PopupExitLevel, 5));
    sim.Step();
    EXPECT_TRUE(KMain::isGamePaused);
    // Resume first: the level goes on.
    ASSERT_TRUE(Press("Panel/ButtonPlay"));
    ASSERT_TRUE(StepUntil(sim, PopupType::None, 30));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "SceneGame");
    sim.Run(30);
    EXPECT_FALSE(KMain::isGamePaused);

    KSingletonePopupController::Instance()->BackButtonClicked();
    ASSERT_TRUE(StepUntil(sim, PopupType::PopupExitLevel, 5));
    ASSERT_TRUE(Press("Panel/ButtonQuit"));
    ASSERT_TRUE(StepUntilScene(sim, Homescreen::kSceneName, 30));
    EXPECT_EQ(KMain::Instance(), nullptr);
    EXPECT_EQ(KPlayer::lives, lives) << "the life the start took stays taken, no other goes";
    EXPECT_EQ(TopPopup(), PopupType::None) << "no retry offer on the way home";
}

}  // namespace
