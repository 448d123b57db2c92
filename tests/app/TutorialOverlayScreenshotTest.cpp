// The tutorial overlay over level 1 as a player sees it, written to "screenshots".
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <string>

#include "LevelSimulation.h"
#include "engine/Log.h"
#include "engine/render/PresentationBackend.h"
#include "gameplay/KBall.h"
#include "gameplay/KMain.h"
#include "levelflow/tutorials/PopupTutorial.h"
#include "levelflow/tutorials/TutorialSignals.h"
#include "levelflow/tutorials/TutorialPooledUI.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

TEST(TutorialOverlayScreenshot, MaskedMarblesHandAndBubbleOverLevelOne) {
    engine::LogCapture quiet;
    const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    LevelSimulation sim({.level = 1, .seed = 1, .frameDt = 1.0 / 30.0, .draw = true, .width = 540, .height = 960});
    ASSERT_TRUE(sim.Start());
    for (int i = 0; i < 120; ++i) sim.Step();
    auto* popups = KSingletonePopupController::Instance();
    ASSERT_NE(popups, nullptr);
    HandTutorialData hand = TutorialRecords::Hand(0, 0, 200);
    popups->ShowPopupNow(KSingletonePopupController::PopupType::PopupTutorial,
                         {BallsWithButtonsTutorialData{0, 3}, ShooterOpenTutorialSignal{}, hand,
                          TutorialRecords::Bubble("Tap a marble to shoot at it!", 0, 250)},
                         true);
    for (int i = 0; i < 20; ++i) sim.Step();
    EXPECT_TRUE(KMain::isGamePaused.Holds(KMain::PauseReason::Tutorial));
    const auto file = (folder / "tutorial-overlay.png").string();
    ASSERT_TRUE(sim.view()->SaveScreenshot(file)) << file;
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}


// The frozen and the firefly steps over level 1: the first marble that may be shot becomes the
// marble the step introduces while the rest of the level lies in the dark. No hand, which would
// cover the marble.
TEST(TutorialOverlayScreenshot, SpecialCatcherMarbleOverLevelOne) {
    engine::LogCapture quiet;
    const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const struct {
        const char* file;
        std::any signal;
        const char* text;
    } cases[] = {
        {"tutorial-overlay-frozen.png", FrozenBallOpenTutorialSignal{}, "Frozen marbles need two hits!"},
        {"tutorial-overlay-firefly.png", FireflyOpenTutorialSignal{}, "Burst the marble to free the firefly!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        LevelSimulation sim({.level = 1, .seed = 1, .frameDt = 1.0 / 30.0, .draw = true, .width = 540, .height = 960});
        ASSERT_TRUE(sim.Start());
        for (int i = 0; i < 120; ++i) sim.Step();
        auto* popups = KSingletonePopupController::Instance();
        ASSERT_NE(popups, nullptr);
        popups->ShowPopupNow(KSingletonePopupController::PopupType::PopupTutorial,
                             {BallsWithButtonsTutorialData{3, 4}, c.signal, TutorialRecords::Bubble(c.text, 0, 300)},
                             true);
        // Long enough for the snowball to land.
        for (int i = 0; i < 45; ++i) sim.Step();
        auto top = popups->popupStack.Top();
        engine::GameObject* popup = top ? top->popupObject.get() : nullptr;
        ASSERT_NE(popup, nullptr);
        const KBall* special = popup->GetComponentInChildren<TutorialPooledUI>()->specialBall();
        ASSERT_NE(special, nullptr);
        EXPECT_TRUE(special->frozen == 1 || special->fireflySprite);
        const auto file = (folder / c.file).string();
        ASSERT_TRUE(sim.view()->SaveScreenshot(file)) << file;
    }
}

}  // namespace
