// A first win on the web road, from the stored player's map to the heroine's jump: pin 2, its
// start popup's play, level 2 won by scripted shots, the level complete popup's continue onto the
// home screen, and the next map entry, where she jumps to pin 3 and opens level 3's start popup.
// And the `marble` executable's seeded road into that level.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "LevelStart.h"
#include "Seed.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PresentationBackend.h"
#include "engine/ui/UIDriver.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KSceneGame.h"
#include "gameplay/LevelState.h"
#include "levelflow/popups/KPopupLevelComplete.h"
#include "levelflow/popups/KPopupLevelPlay.h"
#include "map/chapters/KChapters.h"
#include "map/hud/KMapButton.h"
#include "map/scene/KPlayerAvatar.h"
#include "map/scene/KSceneMap.h"
#include "platform/SocialNetwork.h"
#include "player/KPlayer.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/Homescreen.h"
#include "shell/startup/KSceneLoadGame.h"
#include "shell/startup/KSceneLoading.h"
#include "shell/startup/KScenePlay.h"
#include "MarbleCommand.h"
#include "WebRoadFixture.h"
#include "support/BackendFixture.h"
#include "support/ScopedAssetsFolder.h"
#include "support/ScopedPlatform.h"
#include "support/StartupStatics.h"
#include "SourceDirs.h"

using Popups = KSingletonePopupController;
using PopupType = Popups::PopupType;

namespace {

// The level checker's bot played the script at this frame length and seed, from the frame the
// level scene was built.
constexpr double kLevelFrame = 1.0 / 30.0;
constexpr uint64_t kLevelSeed = 1;

// The script's frames moved to start at `first`.
std::string ShiftedScript(const std::string& path, int first) {
    std::ifstream in(path);
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        int frame = 0;
        if (line.empty() || line[0] == '#' || !(words >> frame)) continue;
        std::string rest;
        std::getline(words, rest);
        out << frame + first << rest << '\n';
    }
    return out.str();
}

class WebRoadFirstWinTest : public testsupport::WebRoadScenesTest {
protected:
    WebRoadFirstWinTest() {
        // The level is seeded as it is built and the shots start with it, as in the bot's run.
        engine::SceneManager::Register(KSceneGame::kSceneName, [this](engine::Scene& scene) {
            if (!levelBuilt_) {
                levelBuilt_ = true;
                SeedLevelRun(kLevelSeed);
                auto script = engine::ScriptedInput::FromText(
                    ShiftedScript(testsupport::FixturePath("win-level-2.txt"), engine::Time::frameCount()),
                    "win-level-2", engine::ScriptedInput::PointerY::FromTop);
                if (script) app->AddInputSource(std::move(script));
            }
            KSceneGame::BuildScene(scene);
        });
    }

    // Frames of `dt` with a little wall time each, for the stand-in's answers.
    template <class F>
    bool Run(F done, double dt = 1.0 / 60.0, std::chrono::seconds timeout = std::chrono::seconds(20)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            app->Step(dt);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }
    // The level's frames back to back, as the level checker's bot ran them: how the recorded
    // shots play must not depend on how much wall time each frame took.
    template <class F>
    bool RunLevel(F done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) app->Step(kLevelFrame);
        return done();
    }
    // Presses a button the way a player does, at its place on the screen.
    bool Press(const engine::Handle<engine::Button>& button) {
        if (!button.get()) return false;
        return driver->Click(button->gameObject().Path());
    }

    bool levelBuilt_ = false;
};

TEST_F(WebRoadFirstWinTest, AWonLevelTwoBringsTheHeroineToPinThreeOnTheNextMapEntry) {
    engine::SceneManager::LoadScene(KSceneLoadGame::kSceneName);
    ASSERT_TRUE(Run([] { return Scene() == KSceneMap::kSceneName; })) << "ended on " << Scene();
    for (int i = 0; i < 60; ++i) app->Step(1.0 / 60.0);
    ASSERT_EQ(KPlayer::GetLevelScoresCount(), 1);
    KSceneMap* map = KSceneMap::instance.get();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(driver->Click(map->buttonsMap.at(2)->gameObject().Path())) << driver->lastError();

    ASSERT_TRUE(Run([] { return TopPopup<KPopupLevelPlay>() != nullptr; }));
    for (int i = 0; i < 30; ++i) app->Step(1.0 / 60.0);
    ASSERT_TRUE(Press(TopPopup<KPopupLevelPlay>()->okPopupButton)) << driver->lastError();
    ASSERT_TRUE(RunLevel([] { return Scene() == KSceneGame::kSceneName; }, 600));
    EXPECT_EQ(KMetaData::CurrentLevel(), 2);

    // The shots win it; the popup counts, shows its stars and then its buttons.
    ASSERT_TRUE(RunLevel([] {
        KPopupLevelComplete* popup = TopPopup<KPopupLevelComplete>();
        return popup && popup->okPopupButton && popup->okPopupButton->gameObject().activeInHierarchy();
    }, 2000))
        << "end cause " << static_cast<int>(KEndLevel::endGameCause) << ", top popup "
        << Popups::PopupTypeName(Top());
    EXPECT_EQ(KEndLevel::endGameCause, KEndLevel::EndGameCause::WIN);
    ASSERT_EQ(KPlayer::GetLevelScoresCount(), 2) << "level 2 stored as passed";
    EXPECT_GE(KPlayer::GetLevelScores().at(2).starsCollected, 1);
    EXPECT_TRUE(KFlags::playMovingPlayerAnimation) << "a first pass asks the map for her jump";

    ASSERT_TRUE(Press(TopPopup<KPopupLevelComplete>()->okPopupButton)) << driver->lastError();
    ASSERT_TRUE(Run([] { return Scene() == Homescreen::kSceneName; }));
    for (int i = 0; i < 30; ++i) app->Step(1.0 / 60.0);

    // The next map entry of the same run.
    KSceneLoading::LoadScene(KSceneMap::kSceneName);
    ASSERT_TRUE(Run([] { return Scene() == KSceneMap::kSceneName && KSceneMap::instance.get(); }));
    map = KSceneMap::instance.get();
    for (int i = 0; i < 3; ++i) app->Step(1.0 / 60.0);
    EXPECT_TRUE(map->avatarAnimating) << "she moves on this entry";
    EXPECT_EQ(map->prevLevelButton.get(), map->buttonsMap.at(2).get());
    bool blocked = false;
    ASSERT_TRUE(Run([&] {
        blocked |= Popups::Instance()->IsPopupOpened(PopupType::PopupBlocker);
        return TopPopup<KPopupLevelPlay>() != nullptr;
    }));
    EXPECT_TRUE(blocked) << "nothing tapped while she jumps";
    engine::GameObject* pin3 = map->buttonsMap.at(3)->gameObject().parent();
    const engine::Vector3 at = map->playerBox->transform().position(), there = pin3->transform().position();
    EXPECT_NEAR(at.x, there.x, 1);
    EXPECT_NEAR(at.y, there.y, 1);
    EXPECT_FALSE(Popups::Instance()->IsPopupOpened(PopupType::PopupBlocker)) << "her arrival closed it";
    EXPECT_EQ(std::any_cast<int32_t>(TopEntry()->param.at(0)), 3);
    EXPECT_EQ(KPopupLevelPlay::numberOfLevel, 3);
    EXPECT_EQ(KMetaData::CurrentLevel(), 3);
    EXPECT_FALSE(KFlags::playMovingPlayerAnimation);
}

// A seeded run through the menus seeds the level as its scene is built: a tap on pin 2 and on
// the start popup's Play lead into level 2, which says so.
TEST(WebRoadFirstWinCommandTest, TheSeededWebRoadSeedsTheLevelItOpens) {
    standin::StandIn server;
    ASSERT_EQ(standin::SeedPlayersFromFile(server.players(), MARBLE_STANDIN_PLAYERS "/web-level-1.json"),
              std::nullopt);
    ASSERT_GT(server.Start(), 0);
    testsupport::TempDir data;
    const std::string input = data.str() + "/taps.txt";
    std::ofstream(input) << "150 down 268 340\n151 up 268 340\n210 down 365 760\n211 up 365 760\n";
    const std::string output = testsupport::Marble("--platform web --backend " + server.BaseUrl() +
                                                   " --headless --data " + data.str() +
                                                   "/run --seed 1 --frame-dt 0.0333333333333333333 --frames 300 --input " +
                                                   input)
                                   .output;
    EXPECT_NE(output.find("Level scene seeded with 1 at frame "), std::string::npos) << output;
    EXPECT_NE(output.find("scene SceneGame, 300 frames"), std::string::npos) << output;
}

}  // namespace
