// A lost level and a left one as the game runs them, headless, pressing the popups' buttons by
// their element names: the continue offer, the level failed popup and its retry, the questions
// before leaving and the way home.
#include <gtest/gtest.h>

#include <string>

#include "LevelSimulation.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/KLocalization.h"
#include "gameplay/KEndLevel.h"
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

// The level's own Run stops at its result; these frames go on past it.
void Steps(LevelSimulation& sim, int frames) {
    for (int i = 0; i < frames; ++i) sim.Step();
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

TEST(LostLevelRoadTest, ALostLevelOffersAContinueThenFailsAndOffersTheLevelAgainWhoseCloseGoesHome) {
    engine::LogCapture quiet;
    LevelSimulation sim({.level = 2, .seed = 1});
    ASSERT_TRUE(sim.Start());
    ASSERT_TRUE(StepUntil(sim, PopupType::PopupLevelRewind, 60 * 60)) << "the marbles reach the hole";
    EXPECT_EQ(sim.Result(), "loss");
    Steps(sim, 60);  // past the offer's tap guard
    ASSERT_TRUE(Press("Panel/DefaultRoot/ButtonClose")) << "declined";
    ASSERT_TRUE(StepUntil(sim, PopupType::PopupLevelFailed, 60 * 20)) << "the marbles run in, then the loss";
    EXPECT_FALSE(KSingletonePopupController::Instance()->IsPopupOpened(PopupType::PopupLevelRewind));

    // Three seconds without input: the level start popup again, with its retry caption.
    Steps(sim, 60 * 5 / 2);
    EXPECT_EQ(TopPopup(), PopupType::PopupLevelFailed);
    ASSERT_TRUE(StepUntil(sim, PopupType::PopupLevelPlay, 60));
    auto top = KSingletonePopupController::Instance()->popupStack.Top();
    auto* play = top->popupObject->GetComponent<KPopupLevelPlay>();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(KPopupLevelPlay::numberOfLevel, 2);
    EXPECT_EQ(play->okButtonText->text(), KLocalization::Get("retry"));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "SceneGame");

    Steps(sim, 30);
    ASSERT_TRUE(Press("Panel/ButtonClose"));
    ASSERT_TRUE(StepUntilScene(sim, Homescreen::kSceneName, 60));
    EXPECT_EQ(KMain::Instance(), nullptr);
}

// Wins of the two kinds whose end shows a banner first: the banner, then the won level's popup.
TEST(LostLevelRoadTest, AWonTimedAndAWonDragonflyLevelReachTheLevelCompletePopupThroughTheirBanners) {
    struct Case {
        int32_t level;
        PopupType banner;
    } cases[] = {{11, PopupType::PopupTimeIsUp}, {5, PopupType::PopupDragonflyLevelCleared}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        engine::LogCapture quiet;
        LevelSimulation sim({.level = c.level, .seed = 1});
        ASSERT_TRUE(sim.Start());
        sim.Run(600);
        KMain* main = KMain::Instance();
        ASSERT_NE(main, nullptr);
        // The goal as the level reaches it: enough points, then the clock at zero or every
        // dragonfly home.
        main->scoreInCurrentLevel = 20000;
        if (c.banner == PopupType::PopupTimeIsUp)
            KEndLevel::TimeEqualZero = true;
        else
            main->dragonFlyLeftToCollect = 0;
        ASSERT_TRUE(StepUntil(sim, c.banner, 600));
        EXPECT_EQ(sim.Result(), "win");
        bool banner = true;
        for (int i = 0; i < 60 * 20 && TopPopup() != PopupType::PopupLevelComplete; ++i) {
            sim.Step();
            banner &= TopPopup() == c.banner || TopPopup() == PopupType::None ||
                      TopPopup() == PopupType::PopupLevelComplete;
        }
        EXPECT_EQ(TopPopup(), PopupType::PopupLevelComplete);
        EXPECT_TRUE(banner) << "nothing else came between";
        EXPECT_EQ(KPlayer::GetLevelScores().count(c.level), 1u) << "the win is recorded";
    }
}

}  // namespace
