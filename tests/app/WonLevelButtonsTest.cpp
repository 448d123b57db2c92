// The won level's buttons pressed as a player presses them, in the game as it runs: retry plays
// the level again while a life is left, continue and a retry without lives go home.
#include <gtest/gtest.h>

#include <string>

#include "LevelSimulation.h"
#include "engine/Engine.h"
#include "engine/ui/UIDriver.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "levelflow/popups/KPopupLevelComplete.h"
#include "player/KPlayer.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/Homescreen.h"
#include "support/ScopedAssetsFolder.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

// Looks at the top entry alone: a level-complete popup under another one gives null, as does an
// entry that has no object yet.
KPopupLevelComplete* TopLevelComplete() {
    auto* popups = KSingletonePopupController::Instance();
    auto top = popups ? popups->popupStack.Top() : nullptr;
    if (!top || top->type != PopupType::PopupLevelComplete || !top->popupObject) return nullptr;
    return top->popupObject->GetComponent<KPopupLevelComplete>();
}

TEST(WonLevelButtonsTest, RetryPlaysTheLevelAgainWhileALifeIsLeftContinueGoesHome) {
    const struct {
        const char* button;
        int32_t lives;  // after the win gave its life back
        std::string scene;
    } cases[] = {
        {"ButtonRetry", 3, "SceneGame"},
        {"ButtonRetry", 0, Homescreen::kSceneName},
        {"ButtonContinue", 3, Homescreen::kSceneName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.button << " with " << c.lives << " lives");
        engine::LogCapture quiet;
        LevelSimulation sim({.level = 2, .seed = 1, .frameDt = 1.0 / 30.0, .width = 540, .height = 960});
        auto script = engine::ScriptedInput::FromFile(testsupport::FixturePath("win-level-2.txt"),
                                                      engine::ScriptedInput::PointerY::FromTop);
        ASSERT_TRUE(script);
        sim.AddInput(std::move(script));
        ASSERT_TRUE(sim.Start()) << sim.StartError();
        engine::UIDriver driver(sim.app(), 1.0 / 30.0);
        KPopupLevelComplete* popup = nullptr;
        // The popup does not exist until the level is won, so the path is rebuilt after each step
        // and stays empty until then; the empty check keeps IsInteractable from being asked about
        // it. The limit of 1600 frames at 1/30 s is about 53 seconds of play.
        std::string path;
        // Played until the buttons have come in.
        for (int frame = 0; frame < 1600 && (path.empty() || !driver.IsInteractable(path)); ++frame) {
            sim.Step();
            popup = TopLevelComplete();
            path = popup ? popup->gameObject().Path() + "/Panel/" + c.button : "";
        }
        ASSERT_EQ(sim.Result(), "win");
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(driver.IsInteractable(path)) << path;
        // Kept for its address alone: the scene change may destroy this object, so it must not be
        // dereferenced after the click.
        const KMain* won = KMain::Instance();
        // Set once the win is settled and just before the click, so the button decides on exactly
        // this count.
        KPlayer::lives = c.lives;

        ASSERT_TRUE(driver.Click(path)) << driver.lastError();
        // For the retry with 3 lives this loop ends at once, because the won level is already
        // named SceneGame. The name therefore proves nothing there, and the comparison with `won`
        // below shows that the scene was replaced.
        for (int i = 0; i < 30 && engine::SceneManager::ActiveSceneName() != c.scene; ++i) sim.Step();
        sim.Step();
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.scene);
        EXPECT_EQ(KMetaData::CurrentLevel(), 2);
        EXPECT_EQ(TopLevelComplete(), nullptr) << "the popup left with the scene";
        EXPECT_FALSE(KMain::isGamePaused);
        if (c.scene == "SceneGame") {
            EXPECT_NE(KMain::Instance(), won) << "a new level scene";
            // With 3 lives set before the click, 2 must remain.
            EXPECT_EQ(KPlayer::lives, c.lives - 1) << "the new try took its life";
        }
    }
}

}  // namespace
