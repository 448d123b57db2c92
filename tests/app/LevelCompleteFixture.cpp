/*
 * Prepares the ground for tests of the won level's popup. The constructor writes small level
 * tables into the test's assets folder, copies the real timeline and star sounds beside them,
 * installs the audio recorder and resets the statics before registering the popup's template; the
 * destructor takes these down again. Tests then call Make for a popup, drive it, and ask Shown
 * about its parts. WriteLevelTables can be called again in the middle of a test to swap normal
 * levels for hard ones.
 */
#include "LevelCompleteFixture.h"
#include "SourceDirs.h"

#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/audio/Audio.h"
#include "foundation/KLocalization.h"
#include "gameplay/KHUD.h"
#include "gameplay/KMetaData.h"
#include "map/chapters/KChapters.h"
#include "map/scene/KSceneMap.h"
#include "ranking/KArenaData.h"
#include "shell/startup/KSceneLoading.h"

namespace testsupport {

namespace fs = std::filesystem;

// One file per chapter, numbered from 1: chapter 3 is levelsData3.json.
fs::path LevelCompleteTest::TablePath(int chapter) {
    return fs::path(engine::Paths::AssetsFolder()) / "Resources/Game/LevelsDataJSON" /
           ("levelsData" + std::to_string(chapter) + ".json");
}

// Opening each stream truncates the old file, so a second call replaces the tables completely.
// Each of the 8 files holds 80 equal entries, 640 levels in all.
void LevelCompleteTest::WriteLevelTables(bool hard) {
    fs::create_directories(TablePath(1).parent_path());
    for (int chapter = 1; chapter <= 8; ++chapter) {
        std::ofstream table(TablePath(chapter));
        table << "[";
        for (int i = 0; i < 80; ++i)
            table
                << (i ? "," : "")
                << R"({"levelName":"L","levelDescription":[""],"levelType":1,"scoreStars":[1000,2000,3000],"hardLevel":)"
                << (hard ? "true" : "false") << "}";
        table << "]";
    }
    // Reset only after the files are closed, and choose the level only after the reset, so that
    // the choice is made against the new tables.
    KMetaData::ResetForTests();
    KMetaData::CurrentLevel(kLevel);
}

LevelCompleteTest::LevelCompleteTest() : PlayerStateTest(80) {
    WriteLevelTables();
    const fs::path assets = fs::path(engine::Paths::AssetsFolder());
    fs::create_directories(assets / "Animations");
    fs::copy_file(fs::path(MARBLE_ASSETS_DIR) / "Animations/PopupLevelComplete.json",
                  assets / "Animations/PopupLevelComplete.json", fs::copy_options::overwrite_existing);
    fs::create_directories(assets / "Audio/FX/Sounds");
    for (const char* name : {"collectStar1.wav", "collectStar2.wav", "collectStar3.wav", "LevelComplete.wav"})
        fs::copy_file(fs::path(MARBLE_ASSETS_DIR) / "Audio/FX/Sounds" / name,
                      assets / "Audio/FX/Sounds" / name, fs::copy_options::overwrite_existing);
    // The recorder belongs to the audio system; this pointer is for use until Close in the
    // destructor.
    audio = &engine::Audio::InstallRecorder();
    KLocalization::SetTexts(
        "EN", {{"pop_level_play_level", "Level"}, {"continue", "Continue"}, {"retry", "Retry"}});
    KSceneMap::ResetStatics();
    KChapters::ResetChapters();
    KHUD::ResetForTests();
    KSceneLoading::ResetForTests();
    KPopupLevelComplete::RegisterTemplate();
}

LevelCompleteTest::~LevelCompleteTest() {
    engine::Templates::Unregister("PopupLevelComplete");
    engine::Templates::Unregister("GroundBalls");
    KArenaData::arenaPlaying = false;
    KSceneLoading::ResetForTests();
    KHUD::ResetForTests();
    KSceneMap::ResetStatics();
    KChapters::ResetChapters();
    KMetaData::ResetForTests();
    KLocalization::ResetForTests();
    engine::Audio::Close();
}

// Null if the template gives no object or the object lacks the component, so callers assert on it.
// Destroying the popup is left to the caller.
KPopupLevelComplete* LevelCompleteTest::Make() {
    engine::GameObject* object = engine::Templates::Instantiate("PopupLevelComplete");
    return object ? object->GetComponent<KPopupLevelComplete>() : nullptr;
}

// Looks at the object's own switch, not its parents', and a path that is not found counts as not
// shown.
bool LevelCompleteTest::Shown(KPopupLevelComplete& popup, const char* path) {
    engine::GameObject* object = popup.gameObject().FindChild(path);
    return object && object->activeSelf();
}

}  // namespace testsupport
