// The tutorial overlay over level 1 as a player sees it, written to "screenshots".
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <string>

#include "LevelSimulation.h"
#include "engine/Log.h"
#include "engine/render/PresentationBackend.h"
#include "gameplay/KBall.h"
#include "gameplay/KHUD.h"
#include "gameplay/KMain.h"
#include "levelflow/tutorials/PopupTutorial.h"
#include "levelflow/tutorials/TutorialPooledUI.h"
#include "levelflow/tutorials/TutorialSignals.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

// Opens the tutorial popup over running levels with different sets of step data and saves a
// picture of each. Every test follows the same order: start a drawn simulation, step until the
// level has settled, show the popup, step again so it can appear, then save. The popup controller
// is reached through its Instance, so it is fetched only after the simulation has started.
// Assertions cover the pause, the file's size or the introduced marble, while the look of the
// picture is left to the eye.
TEST(TutorialOverlayScreenshot, MaskedMarblesHandAndBubbleOverLevelOne) {
    engine::LogCapture quiet;
    const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    LevelSimulation sim({.level = 1, .seed = 1, .frameDt = 1.0 / 30.0, .draw = true, .width = 540, .height = 960});
    ASSERT_TRUE(sim.Start());
    // At a thirtieth of a second a step, this plays four seconds of the level before the overlay
    // covers it.
    for (int i = 0; i < 120; ++i) sim.Step();
    auto* popups = KSingletonePopupController::Instance();
    ASSERT_NE(popups, nullptr);
    HandTutorialData hand = TutorialRecords::Hand(0, 0, 200);
    popups->ShowPopupNow(KSingletonePopupController::PopupType::PopupTutorial,
                         {BallsWithButtonsTutorialData{0, 3}, ShooterOpenTutorialSignal{}, hand,
                          TutorialRecords::Bubble("Tap a marble to shoot at it!", 0, 250)},
                         true);
    // Stepping goes on while the popup is up, as the overlay needs frames to appear; these twenty
    // last two thirds of a second.
    for (int i = 0; i < 20; ++i) sim.Step();
    // Shows that the popup took the pause under its own reason, so the level is held still for the
    // tutorial and not for something else.
    EXPECT_TRUE(KMain::isGamePaused.Holds(KMain::PauseReason::Tutorial));
    const auto file = (folder / "tutorial-overlay.png").string();
    ASSERT_TRUE(sim.view()->SaveScreenshot(file)) << file;
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

// One HUD step per picture, over level 28 (the red booster's tutorial level).
TEST(TutorialOverlayScreenshot, HudStepsOverLevelTwentyEight) {
    engine::LogCapture quiet;
    const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    LevelSimulation sim({.level = 28, .seed = 1, .frameDt = 1.0 / 30.0, .draw = true, .width = 540, .height = 960});
    ASSERT_TRUE(sim.Start());
    for (int i = 0; i < 120; ++i) sim.Step();
    auto* popups = KSingletonePopupController::Instance();
    ASSERT_NE(popups, nullptr);
    // The HUD's rainbow button, as a level with the rainbow rush on shows it.
    ASSERT_NE(KHUD::Instance(), nullptr);
    // Switched on by hand because the rainbow step below points at this button.
    KHUD::Instance()->PreLevelBooster->SetActive(true);
    // Each row is a file name and the full parameter list of one popup: the signal that picks the
    // HUD part, the hand, and the bubble's text with its position.
    const struct {
        const char* file;
        Extensions::Parameters params;
    } steps[] = {
        {"tutorial-booster.png",
         {ShockwaveOpenTutorialSignal{}, TutorialRecords::Hand(0, 0, 180),
          TutorialRecords::Bubble("Tap the fire bomb to use it!", 0, -150)}},
        {"tutorial-rainbow.png",
         {RainbowOpenTutorialSignal{}, TutorialRecords::Hand(0, 0, -135),
          TutorialRecords::Bubble("The rainbow changes a marble's colour.", 0, -150)}},
        {"tutorial-goal.png",
         {ScoreOrTimerOpenTutorialSignal{}, TutorialRecords::Hand(0, 0, -35),
          TutorialRecords::Bubble("Clear every marble to win!", 0, 100)}},
    };
    // All three pictures share one simulation, so each pass has to close its popup before the next
    // one opens.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.file);
        popups->ShowPopupNow(KSingletonePopupController::PopupType::PopupTutorial, step.params, true);
        for (int i = 0; i < 20; ++i) sim.Step();
        // Checked on every pass, so the pause must be taken again after the previous popup was
        // closed.
        EXPECT_TRUE(KMain::isGamePaused.Holds(KMain::PauseReason::Tutorial));
        const auto file = (folder / step.file).string();
        ASSERT_TRUE(sim.view()->SaveScreenshot(file)) << file;
        EXPECT_GT(std::filesystem::file_size(file), 1000u);
        // Closing by type removes this step's overlay, so its hand and bubble do not show up in
        // the next picture.
        popups->ClosePopupByType(KSingletonePopupController::PopupType::PopupTutorial);
        // A few frames let the close take effect before the next popup is shown.
        for (int i = 0; i < 3; ++i) sim.Step();
    }
}

// The boss and the hole over level 10 (the boss's tutorial level).
TEST(TutorialOverlayScreenshot, BossAndHoleOverLevelTen) {
    engine::LogCapture quiet;
    const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    LevelSimulation sim({.level = 10, .seed = 1, .frameDt = 1.0 / 30.0, .draw = true, .width = 540, .height = 960});
    ASSERT_TRUE(sim.Start());
    // Five seconds here, one more than the other levels get before their overlay.
    for (int i = 0; i < 150; ++i) sim.Step();
    auto* popups = KSingletonePopupController::Instance();
    ASSERT_NE(popups, nullptr);
    // These steps have no hand, only the signal and a bubble placed at a negative height.
    const struct {
        const char* file;
        Extensions::Parameters params;
    } steps[] = {
        {"tutorial-boss.png", {VizozudOpenTutorialSignal{}, TutorialRecords::Bubble("Hit the boss!", 0, -250)}},
        {"tutorial-hole.png", {HoleOpenTutorialSignal{}, TutorialRecords::Bubble("Keep the marbles out of the hole!", 0, -250)}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.file);
        popups->ShowPopupNow(KSingletonePopupController::PopupType::PopupTutorial, step.params, true);
        for (int i = 0; i < 20; ++i) sim.Step();
        const auto file = (folder / step.file).string();
        ASSERT_TRUE(sim.view()->SaveScreenshot(file)) << file;
        EXPECT_GT(std::filesystem::file_size(file), 1000u);
        // The hole's step reuses the same level, so the boss's overlay has to be gone first.
        popups->ClosePopupByType(KSingletonePopupController::PopupType::PopupTutorial);
        for (int i = 0; i < 3; ++i) sim.Step();
    }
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
        // The two signals are different types, so std::any lets them share one table.
        std::any signal;
        const char* text;
    } cases[] = {
        {"tutorial-overlay-frozen.png", FrozenBallOpenTutorialSignal{}, "Frozen marbles need two hits!"},
        {"tutorial-overlay-firefly.png", FireflyOpenTutorialSignal{}, "Burst the marble to free the firefly!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A new simulation for each case, because the step changes a marble of the level: the
        // frozen one must not be there in the firefly's picture.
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
        // An empty stack gives a null popup here, which the assertion below reports instead of a
        // crash.
        engine::GameObject* popup = top ? top->popupObject.get() : nullptr;
        ASSERT_NE(popup, nullptr);
        // The overlay itself names the marble it changed, so the test need not search the chain
        // for it.
        const KBall* special = popup->GetComponentInChildren<TutorialPooledUI>()->specialBall();
        ASSERT_NE(special, nullptr);
        // One condition serves both cases: the frozen step satisfies the first half and the
        // firefly step the second.
        EXPECT_TRUE(special->frozen == 1 || special->fireflySprite);
        const auto file = (folder / c.file).string();
        ASSERT_TRUE(sim.view()->SaveScreenshot(file)) << file;
    }
}

}  // namespace
