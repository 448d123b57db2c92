/*
 * Sets up the map scene with shipped data and a player for whom the entry extras stay quiet. The
 * constructor copies the assets, resets the map's statics and creates the popup manager; the scene
 * itself is loaded by Arrive, which fills `map`. In between, a test can change player state or
 * remove assets. Pin and PinPath look levels up in the loaded map, and the popup readers work on
 * `popups`.
 */
#include "support/MapSceneFixture.h"
#include "SourceDirs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "gameplay/KMetaData.h"
#include "map/chapters/KChapters.h"
#include "liveops/KDailyPrizeData.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/startup/KSceneLoading.h"

namespace testsupport {

namespace {

namespace fs = std::filesystem;

// The game reads from the test's own assets folder, so RemoveAsset and overwriting there leave the
// source assets untouched.
void CopyShipped(const fs::path& relative) {
    const fs::path from = fs::path(MARBLE_ASSETS_DIR) / relative;
    const fs::path to = fs::path(engine::Paths::AssetsFolder()) / relative;
    fs::create_directories(to.parent_path());
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

}  // namespace

// Copying comes first, so the files are in place before the set-up below and the later scene load.
MapSceneTestBase::MapSceneTestBase(bool offscreen) : PlayerStateTest(80) {
    for (const char* path : {"Resources/Game/LevelsDataJSON", "Resources/MapParts", "Resources/ScriptableObjects", "Resources/Sprites/Lives", "Fonts", "Audio/FX/Sounds"}) CopyShipped(path);
    for (const char* clip : {"MapPinStars", "MapPinAdditionalImg", "MapChest", "Vadu", "MapCurrentLevel", "MapHUD", "Liora",
                             "StarForGarden", "MapGardenIcon", "VizozudMapPin", "Chapter1Intro", "MapAddonIntro", "DialogueBox",
                             "Sidebar"})
        CopyShipped(std::string("Animations/") + clip + ".json");
    // Without `offscreen`, `backend` stays null, so tests that use it must ask for drawing.
    if (offscreen) {
        auto b = std::make_unique<engine::PresentationBackend>(engine::PresentationBackend::MakeOffscreenRenderer(
            540, 960, engine::PresentationBackend::Drawing::FewFrames));
        // The pointer is taken before the move, after which the app owns the backend; `backend`
        // must not be used once the app is gone.
        backend = b.get();
        app->SetBackend(std::move(b));
    }
    engine::Audio::InstallRecorder();
    driver = std::make_unique<engine::UIDriver>(*app);
    KLocalization::SetTexts("EN", {{"level", "Level"}, {"levels", "Levels"}});
    KSceneMap::ResetStatics();
    KSceneLoading::ResetForTests();
    KMetaData::ResetForTests();
    KChapters::Clear();
    KPopupPlaceholder::Install();
    KSceneMap::Register();
    engine::GameObject* object = engine::GameObject::Create("PopupController");
    // The popup manager has to survive the scene load in Arrive, because `popups` is kept as a
    // plain pointer.
    engine::GameObject::DontDestroyOnLoad(object);
    popups = object->AddComponent<Popups>();
    KPlayer::lives = KPlayer::maxLives;
    KPlayer::playerName = "Ana";
    // A player who has seen the intro; tests of the intro clear it.
    KSceneMap::IntroPlayed(true);
    KSceneMap::_introPlayCalledOnce = true;
    // And the new-map notice, which an old player gets once.
    KPlayerPrefs::SetNewUIMapTutorialShown();
    // A garden with an upgrade: the owl's garden reminder stays away from players past its level.
    KPlayer::garden.totalUpgrades = 1;
    // Today's daily prize taken.
    KDailyPrizeData::SetLastSavedDateTime(clock().Now());
}

MapSceneTestBase::~MapSceneTestBase() {
    // The driver was built on *app, so it goes before the app does.
    driver.reset();
    KPopupPlaceholder::Uninstall();
    KLocalization::SetTexts("EN", {});
    KSceneMap::ResetStatics();
    KMetaData::ResetForTests();
    KGameSettings::ResetForTests();
    KChapters::Clear();
    // Ended here and not left to the base class, so that the app is gone before audio closes.
    app.reset();
    engine::Audio::Close();
}

void MapSceneTestBase::Arrive(int frames) {
    engine::SceneManager::LoadScene(KSceneMap::kSceneName);
    Frames(frames);
    // The instance is looked up after the frames have run, when the scene has had time to create
    // it; too small a `frames` can leave it null and fail the check below.
    map = KSceneMap::instance.get();
    ASSERT_NE(map, nullptr);
}

KMapButton* MapSceneTestBase::Pin(int32_t level) const {
    // Gives null before Arrive as well as for a level without a button, so callers can test for a
    // missing pin.
    if (!map) return nullptr;
    auto it = map->buttonsMap.find(level);
    return it == map->buttonsMap.end() ? nullptr : it->second.get();
}

std::string MapSceneTestBase::PinPath(int32_t level) const {
    KMapButton* pin = Pin(level);
    return pin ? pin->gameObject().Path() : std::string();
}

MapSceneTestBase::PopupType MapSceneTestBase::Top() const {
    auto top = popups->popupStack.Top();
    // An empty stack reads as None, so a test can compare against it to say that no popup is open.
    return top ? top->type : PopupType::None;
}

MapSceneTestBase::Popups::Parameters MapSceneTestBase::TopParameters() const {
    auto top = popups->popupStack.Top();
    return top ? top->param : Popups::Parameters{};
}

void MapSceneTestBase::RemoveAsset(const std::string& relative) {
    // Removing a file that does not exist is no error, so a misspelt path goes unnoticed. Call it
    // before Arrive if the scene is to load without the file.
    fs::remove(fs::path(engine::Paths::AssetsFolder()) / relative);
}

}  // namespace testsupport
