// A level run the way `marble sim` and `marble --headless --screenshot` run it.
#include "LevelSimulation.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/PresentationBackend.h"
#include "engine/render/Texture2D.h"
#include "gameplay/KBall.h"
#include "gameplay/KChain.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "foundation/Notifier.h"
#include "foundation/messages/BallsEnterTutorialMessage.h"
#include "gameplay/KTextureResources.h"
#include "levelflow/tutorials/TutorialManager.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/EngineFixture.h"

namespace {

// Aims across the board and fires, again and again.
std::string Volley() {
    // Twelve rounds, 40 frames apart: the first aims at frame 150 and fires at 152, the last aims
    // at 590 and fires at 592. The aim values scatter without randomness: 30, 77, 124, then 30 +
    // 141 % 120 = 51.
    std::string script;
    for (int i = 0; i < 12; ++i) {
        const int frame = 150 + i * 40;
        script += std::to_string(frame) + " aim " + std::to_string(30 + (i * 47) % 120) + "\n";
        script += std::to_string(frame + 2) + " fire\n";
        // Rounds 3, 7 and 11 end in a swap, at frames 290, 450 and 610, so the whole script fits
        // in a run of 700 frames.
        if (i % 4 == 3) script += std::to_string(frame + 20) + " swap\n";
    }
    return script;
}

// The simulation is local, so one run is torn down before the next starts. The start is checked
// with EXPECT because ASSERT cannot be used in a function that returns a value.
std::vector<std::string> RunOnce(uint64_t seed, int frames) {
    LevelSimulation sim({.level = 1, .seed = seed, .frameDt = 1.0 / 60.0});
    sim.AddInput(engine::ScriptedInput::FromText(Volley(), "volley"));
    EXPECT_TRUE(sim.Start());
    sim.Run(frames);
    return sim.Log();
}

// Counts lines, not occurrences. The leading space makes the match begin at a word, though a
// longer word with the same beginning matches too.
int Count(const std::vector<std::string>& log, const std::string& event) {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
        return line.find(" " + event) != std::string::npos;
    }));
}

// The family (1 red .. 6 orange) whose colour the pixel is nearest to.
int NearestFamily(engine::Color32 pixel) {
    // The starting distance lies far above any sum of three channel differences, so family 1
    // always replaces it. On a tie the lower family stays, since the comparison is strict.
    int best = 0, bestDistance = 1 << 30;
    for (int f = 1; f <= 6; ++f) {
        const engine::Color32 c = KTextureResources::GetColorByBallType(static_cast<KBallType>(f));
        const int d = std::abs(pixel.r - c.r) + std::abs(pixel.g - c.g) + std::abs(pixel.b - c.b);
        if (d < bestDistance) best = f, bestDistance = d;
    }
    return best;
}

}  // namespace

TEST(LevelSimulationTest, TheSameSeedAndInputGiveTheSameEventLog) {
    engine::LogCapture quiet;
    const auto first = RunOnce(7, 700);
    const auto again = RunOnce(7, 700);
    EXPECT_EQ(first, again);
    // Two empty logs would also be equal; these minimums prove that the script really fired and
    // that marbles joined a chain.
    EXPECT_GE(Count(first, "shot"), 5);
    EXPECT_GE(Count(first, "insert"), 1);
    const auto other = RunOnce(8, 700);
    EXPECT_NE(first, other) << "the seed changes the marbles";
}

TEST(LevelSimulationTest, LevelOneRunsWithoutTheTutorials) {
    engine::LogCapture log;
    // Counting the entry proves the run got as far as the moment that matters; without it, the
    // missing tutorial would show nothing.
    int entries = 0;
    auto entered = CustomEventSystem::Notifier::Instance().Subscribe<BallsEnterTutorialMessage>(
        [&](const auto&) { ++entries; });
    LevelSimulation sim({.level = 1, .seed = 3, .frameDt = 1.0 / 60.0});
    ASSERT_TRUE(sim.Start());
    sim.Run(600);
    ASSERT_EQ(entries, 1) << "the marbles' entry, when a tutorial would start";
    EXPECT_EQ(TutorialManager::Instance(), nullptr);
    EXPECT_EQ(log.CountContaining("TutorialManager"), 0);
    EXPECT_FALSE(KMain::isGamePaused.Holds(KMain::PauseReason::Tutorial));
}

TEST(LevelSimulationTest, AScreenshotOfARunningLevelShowsTheMarblesInTheirColours) {
    engine::LogCapture quiet;
    testsupport::TempDir out;
    const std::string file = out.str() + "/level1.png";
    // Filled while the level is alive and read after it is gone, hence plain points and numbers
    // instead of pointers to the marbles. No step runs between the screenshot and this collection,
    // so both describe the same frame.
    std::vector<std::pair<engine::Vector3, int>> marbles;  // screen point, family
    {
        LevelSimulation sim({.level = 1, .seed = 1, .frameDt = 1.0 / 30.0, .draw = true});
        ASSERT_TRUE(sim.Start());
        sim.Run(300);
        ASSERT_TRUE(sim.view()->SaveScreenshot(file));
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        for (const auto& path : KMain::Instance()->levelPaths)
            for (const auto& chain : path->chainOfAllBalls->ToArray())
                for (const KBall* ball : chain->ToArray()) {
                    const int family = static_cast<int>(ball->Type());
                    // Other types have no counterpart in NearestFamily, which answers only 1 to 6,
                    // and would count as mismatches.
                    if (family >= 1 && family <= 6)
                        marbles.emplace_back(camera->WorldToScreenPoint(ball->transform().position()), family);
                }
    }
    ASSERT_GE(marbles.size(), 10u) << "the chains rolled in";

    SDL_Surface* surface = IMG_Load(file.c_str());
    ASSERT_NE(surface, nullptr) << IMG_GetError();
    auto picture = engine::Texture2D::FromSurface(surface);  // takes the surface
    ASSERT_NE(picture, nullptr);
    size_t matching = 0, onScreen = 0;
    for (const auto& [screen, family] : marbles) {
        // Screen points count y from the bottom and the picture's rows from the top: in a picture
        // 720 high, screen y 0 reads row 719.
        const int x = static_cast<int>(screen.x), y = picture->height() - 1 - static_cast<int>(screen.y);
        if (x < 0 || y < 0 || x >= picture->width() || y >= picture->height()) continue;
        ++onScreen;
        if (NearestFamily(picture->GetPixel(x, y)) == family) ++matching;
    }
    // Marbles overlap a little where the path bends; nearly all show their own colour.
    ASSERT_GE(onScreen, 10u);
    // Nine tenths in whole numbers: with 40 marbles on screen, 36 must match, as 360 >= 360.
    EXPECT_GE(matching * 10, onScreen * 9) << matching << " of " << onScreen;
}

TEST(LevelSimulationTest, TheBackKeyOpensTheLevelsQuitPopupOverThePausedLevel) {
    engine::LogCapture quiet;
    LevelSimulation sim({.level = 1, .seed = 1, .frameDt = 1.0 / 60.0});
    sim.AddInput(engine::ScriptedInput::FromText("120 key Escape\n", "back"));
    ASSERT_TRUE(sim.Start());
    // Stops short of the key at frame 120, so the checks below see the level before it; the next
    // 30 frames carry the run past it.
    sim.Run(110);
    auto* popups = KSingletonePopupController::Instance();
    ASSERT_NE(popups, nullptr);
    EXPECT_FALSE(popups->IsAnyPopupOpened());
    EXPECT_FALSE(KMain::isGamePaused);
    sim.Run(30);
    EXPECT_EQ(popups->OpenedPopupName(), "PopupExitLevel");
    EXPECT_TRUE(KMain::isGamePaused.Holds(KMain::PauseReason::PopupsOpen));
}
