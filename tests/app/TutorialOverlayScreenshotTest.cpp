// The tutorial overlay over level 1 as a player sees it, written to "screenshots".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "LevelSimulation.h"
#include "engine/Log.h"
#include "engine/render/PresentationBackend.h"
#include "gameplay/KMain.h"
#include "levelflow/tutorials/PopupTutorial.h"
#include "levelflow/tutorials/TutorialSignals.h"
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

}  // namespace
