// Pictures of the arena scene and of every arena and marble-challenge popup, drawn off-screen and
// written to build/debug/tests/arena-render/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/JsonRecord.h"
#include "engine/render/SortingLayers.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "ranking/KPopupMarbleChallengeQuit.h"
#include "ranking/KSceneArena.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SystemPopups.h"
#include "shell/ui/KSkin.h"
#include "support/PresentationFixture.h"
#include "support/ScopedAssetsFolder.h"
#include "support/TempStore.h"
#include "SourceDirs.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;
using TCT = KArenaData::TCTtype;

// Builds the popup manager by hand on a 270 by 480 screen and reads the shipped assets, so a
// picture shows what those assets give. The skin, the arena flags and the language are
// process-wide, which is why the constructor sets them and the destructor puts most of them back.
class ArenaRenderTest : public testsupport::PresentationTest {
protected:
    ArenaRenderTest() : PresentationTest(270, 480), shipped(MARBLE_ASSETS_DIR) {
        engine::SortingLayers::Define({"Default", "Popup"});
        KLocalization::InitLanguage("EN");
        KSingletoneAudioController::Create();
        SystemPopups::RegisterTemplates();
        KSceneArena::Register();
        KPopupMarbleChallengeQuit::RegisterTemplate();
        engine::GameObject* object = engine::GameObject::Create("PopupController");
        // The test loads the arena scene twice. Without this the first load would destroy the
        // controller, and the raw pointer in manager would dangle.
        engine::GameObject::DontDestroyOnLoad(object);
        manager = object->AddComponent<KSingletonePopupController>();
        UseSkin("Arena");
        KArenaData::arenaPlaying = false;
        KArenaData::arenaLevelJustPassed = false;
    }
    ~ArenaRenderTest() override {
        KPlayer::TestSkin.reset();
        KArenaData::arenaPlaying = false;
        KLocalization::ResetForTests();
    }

    // The shipped event skin of the arena or the challenge.
    static void UseSkin(const std::string& name) {
        // The skin stays in force until the next call or the destructor, so a test that changes it
        // does so before it loads the scene that is to wear it.
        std::ifstream file(std::string(MARBLE_ASSETS_DIR) + "/Resources/Skins/NORMAL/Scriptables/" + name + ".json");
        KPlayer::TestSkin = KSkin::Read(name, engine::Json::parse(file));
    }

    // Ten shipped levels, three won; a wooden chest waits on the third, silver and gold later.
    static KArenaData Arena(bool challenge) {
        KArenaData arena;
        arena.version = 4;
        arena.time = 600;
        arena.start = engine::DateTime::MinValue;
        arena.end = TimeProvider::Current().Now().AddHours(5);
        arena.canDie = !challenge;
        // An arena gets level indexes 41 to 50, a challenge 41 to 43 with no scores. The chest
        // indexes below have to stay inside these counts.
        const int levels = challenge ? 3 : 10;
        for (int i = 0; i < levels; ++i) {
            KArenaData::KArenaLevel level;
            level.levelIndex = 41 + i;
            // The condition reads as (i < 3 and not a challenge), so an arena scores 2500 on
            // indexes 0, 1 and 2, and the chest on index 2 belongs to a level already won.
            level.score = i < 3 && !challenge ? 2500 : 0;
            arena.arenaLevels.push_back(level);
        }
        auto chest = [](TCT type, RewardType kind, int32_t amount) {
            return KArenaData::TCArenaReward{type, std::vector<Reward>{Reward::AsStored(kind, amount)}};
        };
        if (challenge) {
            // Index 2 is the last level of the three, the same place gold has on index 9 of the
            // ten.
            arena.arenaLevels[2].treasureChest = chest(TCT::GOLD, RewardType::infinity_lives, 60);
        } else {
            arena.arenaLevels[2].treasureChest = chest(TCT::WOOD, RewardType::potion, 150);
            arena.arenaLevels[6].treasureChest = chest(TCT::SILVER, RewardType::superstorm, 1);
            arena.arenaLevels[9].treasureChest = chest(TCT::GOLD, RewardType::infinity_lives, 60);
        }
        return arena;
    }

    // The picture is saved before its centre pixel is checked, so a black picture is still on disk
    // to look at. The check samples only (135, 240), the middle of the screen, and fails when that
    // lies within 10 of black.
    void Shoot(const std::string& file) {
        Draw();
        EXPECT_TRUE(backend->SaveScreenshot("arena-render/" + file + ".png"));
        EXPECT_FALSE(Near(PixelAt(135, 240), engine::Color32(0, 0, 0), 10)) << file << " drew nothing";
    }
    // Shows one popup over whatever scene is loaded, lets it run for `frames` frames so that its
    // opening has progressed, and takes the picture. It then hides everything and steps one frame,
    // so the next popup starts on an empty stack.
    void ShootPopup(const std::string& file, PopupType type, KPopup::Parameters params = {}, int frames = 40) {
        SCOPED_TRACE(file);
        manager->ShowPopupNow(type, std::move(params), true);
        Frames(frames);
        EXPECT_TRUE(manager->IsPopupOpened(type));
        Shoot(file);
        manager->HideAllPopups();
        Frames(1);
    }

    testsupport::TempStore temp;
    testsupport::ScopedAssetsFolder shipped;
    KSingletonePopupController* manager = nullptr;
};

TEST_F(ArenaRenderTest, TheSceneAndEachPopupAreWrittenAsPictures) {
    std::filesystem::create_directories("arena-render");
    // The arena and its lives are stored before the scene loads, because the scene picks its chest
    // popup from the stored data on entry.
    KArenaData::SetArenaDataOnDevice(Arena(false));
    KArenaData::arenaLives(3);
    engine::SceneManager::LoadScene("SceneArena");
    Frames(40);
    ASSERT_NE(KSceneArena::instance.get(), nullptr);
    // The scene's chest check opened the wooden chest of the third level.
    ASSERT_TRUE(manager->IsPopupOpened(PopupType::PopupArenaChest));
    Shoot("arena-chest");
    manager->HideAllPopups();
    Frames(20);
    Shoot("arena-scene");

    ShootPopup("arena-information", PopupType::PopupArena);
    ShootPopup("arena-intro", PopupType::PopupArenaIntro);
    ShootPopup("arena-outro", PopupType::PopupArenaOutro);

    // The skin and the stored data change together before the second load, so the scene comes up
    // as a challenge.
    UseSkin("Challenge");
    KArenaData::SetArenaDataOnDevice(Arena(true));
    engine::SceneManager::LoadScene("SceneArena");
    Frames(10);
    // Popups the scene opens by itself on entry would cover the picture, so they are hidden and
    // given time to go.
    manager->HideAllPopups();
    Frames(20);
    Shoot("challenge-scene");
    ShootPopup("challenge-intro", PopupType::PopupMarbleChallengeIntro);
    ShootPopup("challenge-announcement", PopupType::PopupMarbleChallenge);
    ShootPopup("challenge-rules", PopupType::PopupMarbleChallengeHowToPlay);
    ShootPopup("challenge-quit", PopupType::PopupMarbleChallengeQuit);
    for (int32_t view : {1, 2, 3})
        // Once its buttons have faded in.
        ShootPopup("challenge-continue-" + std::to_string(view), PopupType::PopupMarbleChallengeRewind, {view}, 120);
    ShootPopup("challenge-won", PopupType::PopupMarbleChallengeComplete);
    // Showing the won popup closes the stored challenge, so a fresh one is stored for the lost
    // popup.
    KArenaData::SetArenaDataOnDevice(Arena(true));
    ShootPopup("challenge-lost", PopupType::PopupMarbleChallengeOver);
}

}  // namespace
