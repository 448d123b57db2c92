/*
 * Carries out a change of scene as one coroutine, Switch, which LoadScene starts on the switcher
 * component. On WebGL, Switch passes the scene name to PreloadBundles, whose helpers start the
 * bundle loads as coroutines of their own, while AllLoadsEnded polls the asset loader's shared
 * wait condition. The static sceneToLoad links one change to the next: it names the scene being
 * left until the sync step is over. The garden helpers turn element levels into sets of bundle
 * numbers, so a bundle needed by two elements is loaded once.
 */
#include "shell/startup/KSceneLoading.h"

#include <cctype>
#include <utility>

#include "backend/api/KDBWebService.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KAssetLoader.h"
#include "foundation/PlatformInfo.h"
#include "gameplay/KLevel.h"
#include "gameplay/KMetaData.h"
#include "garden/KFriendGarden.h"
#include "garden/KSceneGarden.h"
#include "map/chapters/ChapterLevelData.h"
#include "map/scene/KSceneMap.h"
#include "player/Garden.h"
#include "player/KPlayer.h"
#include "player/KSaveLoad.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

using Condition = KAssetLoader::WaitConditionType;

constexpr const char* kScenePlay = "ScenePlay";

// A missing loader counts as finished; otherwise a WaitUntil on this would hold the scene change
// for ever.
bool AllLoadsEnded() {
    KAssetLoader* loader = KAssetLoader::Instance();
    return !loader || loader->IsWaitConditionReached();
}

}  // namespace

KSceneLoading* KSceneLoading::Instance() {
    if (KSceneLoading* live = instance.get()) return live;
    if (!engine::World::HasCurrent()) return nullptr;
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    engine::GameObject::DontDestroyOnLoad(object);
    KSceneLoading* created = object->AddComponent<KSceneLoading>();
    instance = created->handle<KSceneLoading>();
    return created;
}

void KSceneLoading::LoadScene(const std::string& scene, std::function<void()> actionToDo) {
    KSceneLoading* switcher = Instance();
    if (!switcher) {
        engine::Log::Error("KSceneLoading: no world runs; " + scene + " is not loaded");
        return;
    }
    // Switch takes its arguments by value, so the coroutine frame owns them: the string behind
    // `scene` may be gone while the preload still waits.
    switcher->StartCoroutine(switcher->Switch(scene, std::move(actionToDo)));
}

engine::Routine KSceneLoading::Switch(std::string scene, std::function<void()> actionToDo) {
    // Listeners run before sceneToLoad changes, so they can still read the name of the scene being
    // left.
    if (SceneBeginLoad.Count() > 0) SceneBeginLoad.Invoke();
    if (!sceneToLoad.empty() && sceneToLoad != kScenePlay && InternetConnectivity::Check()) {
        // Fire and forget: the backend client handles the sync's failures.
        if (KDBWebService* backend = KDBWebService::Instance())
            backend->SyncPlayerGold(KPlayer::GetPlayerGold(false), "sync", &KSceneLoading::ResetGold, true);
        KSaveLoad* saveLoad = KSaveLoad::Instance();
        if (!PlatformInfo::IsEditor() && saveLoad && !saveLoad->isUserLoadedFromDB &&
            KPlayer::GetPlayerFBID() != "0")
            KSaveLoad::LoadPlayerDataFromStaticMethod();
    }
    // Set before the waits below, so a second change started meanwhile treats this target as the
    // scene being left.
    sceneToLoad = scene;
    if (PlatformInfo::IsWebGLPlatform()) {
        auto loadingOpen = [] {
            auto* popups = KSingletonePopupController::Instance();
            return popups && popups->IsPopupOpened(KSingletonePopupController::PopupType::PopupLoading);
        };
        // Remembered so that a loading popup already open before this change is left alone.
        const bool loadingBefore = loadingOpen();
        co_await PreloadBundles(scene);
        // The map and level preloads only start their loads; without this wait the scene would be
        // requested before they ended.
        co_await engine::WaitUntil(AllLoadsEnded);
        // The loading popup the preload opened goes with the wait: the next scene keeps it
        // through its popup clean-up, and a level would stay paused under it.
        if (!loadingBefore && loadingOpen())
            KSingletonePopupController::Instance()->ClosePopupByType(KSingletonePopupController::PopupType::PopupLoading);
    }
    // An unknown name goes to the engine as it is; the engine reports it.
    engine::SceneManager::LoadScene(scene);
    if (actionToDo) actionToDo();
}

engine::Routine KSceneLoading::PreloadBundles(std::string scene) {
    if (scene == "SceneMap") {
        const int32_t level = KMetaData::IsMasterLevel ? KMetaData::GetNumberOfAllLevels() - 1
                                                       : KSceneMap::GetLastPlayedLevel();
        int32_t part = KSceneMap::GetMapPart(level);
        if (KSceneMap::decreaseCurrentMapPart) --part;
        LoadMapPart(ChapterLevelData::Instance().GetChapterMask(part));
    } else if (scene == "SceneGame") {
        PreloadLevelBackground();
    } else if (scene == KSceneGarden::kSceneName) {
        co_await PreloadGarden();
    }
}

void KSceneLoading::LoadMapPart(int32_t currentMapPart) {
    KAssetLoader* loader = KAssetLoader::Instance();
    if (!loader) return;
    // Part 3, for example, takes "MapAddons3" and "MapBkg3" from the bundle "map/3", each load
    // under its own wait condition.
    const std::string bundle = "map/" + std::to_string(currentMapPart);
    if (!IsActiveScene("SceneLoadGame") && KAssetLoader::ShowLoading(bundle)) ShowLoadingPopup();
    const std::string part = std::to_string(currentMapPart);
    StartCoroutine(loader->Load(bundle, "MapAddons" + part, Condition::MapAddon, 0));
    StartCoroutine(loader->Load(bundle, "MapBkg" + part, Condition::MapBckg, 0));
}

void KSceneLoading::PreloadLevelBackground() {
    KAssetLoader* loader = KAssetLoader::Instance();
    if (!loader) return;
    const int32_t currentLevel = KMetaData::CurrentLevel();
    auto level = KLevel::LoadLevel(currentLevel);
    if (!level) {
        // The level scene reports the broken level itself; there is no background to fetch.
        engine::Log::Error("KSceneLoading: level " + std::to_string(currentLevel) + ": " + level.error());
        return;
    }
    // Reached only with a level that loaded; a failed one leaves the loader's earlier currentLevel
    // in place.
    loader->currentLevel = *level;
    const std::string b = std::to_string(KMetaData::GetBkgIndexResource(level->backgroundIndex));
    // The last argument of Load below alternates with the map part: part 1 gives 0, part 2 gives
    // 1, part 3 gives 0 again.
    const int32_t p = KSceneMap::GetMapPart(currentLevel - 1);
    const std::string bundle = "background/" + b;
    if (KAssetLoader::ShowLoading(bundle)) ShowLoadingPopup();
    StartCoroutine(loader->Load(bundle, "bkg" + b, Condition::GameBckg, (p - 1) % 2));
}

engine::Routine KSceneLoading::PreloadGarden() {
    KAssetLoader* loader = KAssetLoader::Instance();
    if (!loader) co_return;
    std::set<int32_t> bundles;
    if (KSceneGarden::isMyGarden)
        bundles = OwnGardenBundles(KPlayer::garden);
    else if (KSceneGarden::loadedGarden)
        bundles = FriendGardenBundles(*KSceneGarden::loadedGarden);
    else
        bundles = {0};
    loader->bundleIndexes = bundles;
    for (int32_t n : bundles)
        if (KAssetLoader::ShowLoading("garden/" + std::to_string(n))) {
            ShowLoadingPopup();
            break;
        }
    // Bundles load one at a time, in ascending order because std::set is sorted; the next starts
    // once the wait condition is reached.
    for (int32_t n : bundles) {
        StartCoroutine(loader->Load("garden/" + std::to_string(n), "", Condition::Garden, 0));
        co_await engine::WaitUntil(AllLoadsEnded);
    }
}

void KSceneLoading::ShowLoadingPopup() {
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupOver(KSingletonePopupController::PopupType::PopupLoading, {}, true);
}

std::set<int32_t> KSceneLoading::OwnGardenBundles(const Garden& garden) {
    std::set<int32_t> bundles;
    // Level 8 adds 8, 9 and 10; level 9 adds 9 and 10; level 10 adds only itself.
    for (const auto& [name, element] : garden.gardenElements) {
        const int32_t level = element.level;
        bundles.insert(level);
        if (level <= 9) bundles.insert(level + 1);
        if (level + 1 <= 9) bundles.insert(level + 2);
    }
    return bundles;
}

std::set<int32_t> KSceneLoading::FriendGardenBundles(const KFriendGarden& garden) {
    std::set<int32_t> bundles;
    for (const auto& [name, state] : garden.elementStates) {
        // An unreadable state costs only its own element; the others still get their bundles.
        const auto level = FriendElementLevel(state);
        if (!level) {
            engine::Log::Warning("KSceneLoading: friend's garden element " + name + " has no level in \"" +
                                 state + "\"; skipped");
            continue;
        }
        bundles.insert(*level);
        if (*level <= 9) bundles.insert(*level + 1);
    }
    return bundles;
}

std::optional<int32_t> KSceneLoading::FriendElementLevel(std::string_view state) {
    // Searching from the end makes "lvl2_lvl12" give 12. "lvl7b" gives 7, and "lvl123" gives 12
    // because a third digit is ignored.
    const size_t at = state.rfind("lvl");
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view rest = state.substr(at + 3);
    auto digit = [&](size_t i) {
        // The cast is needed: std::isdigit is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes.
        return i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i]));
    };
    if (!digit(0)) return std::nullopt;
    int32_t level = rest[0] - '0';
    if (digit(1)) level = level * 10 + (rest[1] - '0');
    return level;
}

std::string KSceneLoading::GetActiveScene() {
    // Without a world the name is empty, so IsActiveScene answers false for a real scene name.
    return engine::World::HasCurrent() ? engine::SceneManager::ActiveSceneName() : std::string();
}

bool KSceneLoading::IsActiveScene(std::string_view sceneName) {
    return GetActiveScene() == sceneName;
}

bool KSceneLoading::IsActiveSceneAGameScene() {
    return IsActiveScene("SceneGame") || IsActiveScene("ColorSortGame");
}

void KSceneLoading::ResetGold(bool connect, bool sync) {
    // Once newGame is false, later answers stop here and SaveData is not called again.
    if (!connect || !sync || !KPlayer::newGame) return;
    KPlayer::newGame = false;
    KSaveLoad::SaveData("NewGame_goldSync", std::nullopt);
}

void KSceneLoading::ResetForTests() {
    sceneToLoad.clear();
    SceneBeginLoad.Clear();
    // Drops the handle without destroying the object, so the next Instance call in a running world
    // makes a new switcher.
    instance = {};
}
