/*
 * Builds and runs the map screen for one part of the level list at a time. CreateMap picks the
 * part, loads its level table and art, places pins on the numbered anchors, dresses them and then
 * puts the player's figure on the next level. Scores from KPlayer decide what is open, while
 * statics such as currentMapPart and lastPlayedLevel carry the choice from one scene load to the
 * next. Load problems are collected in loadErrors and mostly bridged by fallbacks. Afterwards
 * Update and the coroutines keep the counters, the input and the scroll position current.
 */
#include "map/scene/KSceneMap.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <exception>
#include <string>

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/ABTestingController.h"
#include "foundation/KAssetLoader.h"
#include "foundation/KGameSettings.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/Notifier.h"
#include "foundation/PlatformInfo.h"
#include "garden/GardenUnlocker.h"
#include "garden/KSceneGarden.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "map/chapters/ChapterLevelData.h"
#include "map/chapters/KChapters.h"
#include "map/chapters/UserJourneyConfig.h"
#include "map/hud/KMapButton.h"
#include "map/hud/KStarForGardenLerp.h"
#include "map/scene/KLoadingMapIndicator.h"
#include "map/scene/KPlayerAvatar.h"
#include "map/scene/KChapter1Intro.h"
#include "map/scene/KotusCharacter.h"
#include "map/scene/MapArt.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/KSaveLoad.h"
#include "ranking/KArenaData.h"
#include "shell/KDebug.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/KSceneLoading.h"

using engine::GameObject;
using engine::Vector2;
using PopupType = KSingletonePopupController::PopupType;

namespace {

// The map's content is shown at this scale.
constexpr float kMapScale = 0.8f;

bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Clamps the index, so one past either end is allowed. Part p holds levels Boundary(p - 1) + 1 to
// Boundary(p): with boundaries {0, 20, 45}, part 2 holds levels 21 to 45, and Boundary(5) still
// gives 45. An empty table gives 0.
int32_t Boundary(int32_t index) {
    const std::vector<int32_t>& bounds = KGameSettings::mapLevelParts();
    if (bounds.empty()) return 0;
    return bounds[static_cast<size_t>(std::clamp<int32_t>(index, 0, static_cast<int32_t>(bounds.size()) - 1))];
}

// N boundaries enclose N - 1 parts. The result is at least 1, even for an empty table, because
// LoadMapPart uses it as the upper limit of a clamp that starts at 1.
int32_t MapPartCount() {
    return std::max<int32_t>(1, static_cast<int32_t>(KGameSettings::mapLevelParts().size()) - 1);
}

int32_t ScoredCount() { return KPlayer::GetLevelScoresCount(); }

// The level to play next: the scored count + 1, or the last level once all are scored.
int32_t CurrentLevelKey() {
    // With 50 levels in the game, 12 scored gives 13, while 50 scored gives 50 and not a level 51
    // that does not exist.
    const int32_t scored = ScoredCount();
    return scored < KMetaData::GetNumberOfAllLevels() ? scored + 1 : scored;
}

bool UxUiAll() { return ABTestingController::GetBoolValue(ABTestingVariable::UxUiAll); }

// The number an anchor's name carries from `from` on; -1 when there is none.
int32_t AnchorNumber(const std::string& name, size_t from) {
    // Without this test an empty tail would skip the loop and come out as the number 0.
    if (name.size() <= from) return -1;
    int32_t value = 0;
    for (size_t i = from; i < name.size(); ++i) {
        // One character that is not a digit rejects the whole name: a tail of "12" gives 12, but
        // "12b" and "-3" give -1.
        if (name[i] < '0' || name[i] > '9') return -1;
        value = value * 10 + (name[i] - '0');
        // Tested after each digit, so the value cannot pass 10,000,009 before the name is
        // rejected, and a long run of digits cannot overflow the integer.
        if (value > 1000000) return -1;
    }
    return value;
}

// Walks the subtree depth first, adding a parent before its children, so the output follows the
// hierarchy order. The root itself is not tested, and the search goes on below an object that
// matched. The pointers collected do not own the objects.
void Tagged(GameObject* root, const std::string& tag, std::vector<GameObject*>& out) {
    if (!root) return;
    for (const auto& child : root->children()) {
        if (child->tag() == tag) out.push_back(child.get());
        Tagged(child.get(), tag, out);
    }
}

// Anchors with their numbers, in order; an anchor whose name carries no number is reported.
std::vector<GameObject*> SortedAnchors(GameObject* layer, const std::string& tag, size_t numberFrom,
                                       std::vector<std::string>& errors) {
    std::vector<GameObject*> found;
    Tagged(layer, tag, found);
    std::vector<std::pair<int32_t, GameObject*>> numbered;
    for (GameObject* anchor : found) {
        const int32_t n = AnchorNumber(anchor->name(), numberFrom);
        if (n < 0) {
            errors.push_back("map art: anchor '" + anchor->name() + "' tagged " + tag + " has no number");
            continue;
        }
        numbered.emplace_back(n, anchor);
    }
    // The order is numeric, so 2 comes before 10. Anchors that share a number keep their hierarchy
    // order, which settles which of them gets the lower level.
    std::stable_sort(numbered.begin(), numbered.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<GameObject*> sorted;
    for (auto& [n, anchor] : numbered) sorted.push_back(anchor);
    return sorted;
}

engine::RectTransform* RectOf(GameObject* object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

// Switches only the image component; the object stays active, and so do its children and other
// components.
void SetImageShown(GameObject* object, bool shown) {
    if (!object) return;
    if (auto* image = object->GetComponent<engine::Image>()) image->SetEnabled(shown);
}

// Works on the canvas found through the rectangle's parents, so input changes for that whole
// canvas and not just for the rectangle. Drawing is unaffected, and a missing canvas or raycaster
// makes the call do nothing.
void SetRaycasterOn(engine::RectTransform* rect, bool on) {
    if (!rect) return;
    engine::Canvas* canvas = rect->gameObject().GetComponentInParent<engine::Canvas>();
    if (!canvas) return;
    if (auto* raycaster = canvas->gameObject().GetComponent<engine::GraphicRaycaster>()) raycaster->SetEnabled(on);
}

}  // namespace

// ---- Numbering and parts ------------------------------------------------------------------------

int32_t KSceneMap::GetMapPart(int32_t levelIndex) {
    // Index 0 keeps the part already chosen. For a player without scores that is part 1 after
    // ResetStatics.
    if (levelIndex == 0) return currentMapPart;
    // The index counts from 0, so index 20 means level 21. With boundaries {0, 20, 45}, the scan
    // from the last part down gives part 1 for index 19 and part 2 for index 20; index 45 is also
    // part 2, because the final boundary is not compared.
    const std::vector<int32_t>& bounds = KGameSettings::mapLevelParts();
    // Part i starts at index b(i-1); an index at or past the last boundary stays on the last part,
    // so levels beyond it (or "all scored") never ask for a part the game does not have.
    for (size_t i = bounds.size(); i-- > 1;)
        if (levelIndex >= bounds[i - 1]) return static_cast<int32_t>(i);
    // Reached by an index below the first boundary, or when the table has fewer than two entries.
    return 1;
}

int32_t KSceneMap::GetLastPlayedLevel() {
    // -1 stands for "not chosen yet". The score count is then taken once and kept, so later scores
    // do not move the value until something assigns it again.
    if (lastPlayedLevel == -1) lastPlayedLevel = KPlayer::GetLevelScoresCount();
    // With all levels scored, the count would be one past the last index: of 50 levels, 50 is
    // returned as 49. The stored value itself is left at 50.
    if (lastPlayedLevel == KMetaData::GetNumberOfAllLevels()) return lastPlayedLevel - 1;
    return lastPlayedLevel;
}

bool KSceneMap::IsOnLastChapter() {
    // The count less one is the index of the game's last level, so the answer follows the levels
    // that exist, even if the boundary table goes on to further parts.
    return currentMapPart == GetMapPart(KMetaData::GetNumberOfAllLevels() - 1);
}

// The target part is handed to the next map through lastPlayedLevel, which GetMapPart turns back
// into a part. With boundaries {0, 20, 45}, going on from part 1 to part 2 stores 21, and going
// back to part 1 stores 19. Reloading the same part takes the second form.
void KSceneMap::LoadMapPart(int32_t mapPart, std::function<void()> action) {
    mapPart = std::clamp(mapPart, 1, MapPartCount());
    // A table that cannot be read is only logged; the scene change still goes ahead, and the new
    // map tries to read the table again.
    if (auto table = KMetaData::DeserializeLevelsDataFromJSON(mapPart, true))
        KMetaData::SetAllLevelsData(&*table);
    else
        engine::Log::Error("Map part " + std::to_string(mapPart) + ": " + table.error());
    // Both lie inside the target part, so the new map chooses it.
    lastPlayedLevel = currentMapPart < mapPart ? Boundary(mapPart - 1) + 1 : Boundary(mapPart) - 1;
    KSceneLoading::LoadScene(kSceneName, std::move(action));
}

// ---- Intro and flags ----------------------------------------------------------------------------

bool KSceneMap::IntroPlayed() { return KPlayerPrefs::GetIntroPlayed(); }
// The intro flags live in the player preferences, so ResetStatics leaves them as they are.
void KSceneMap::IntroPlayed(bool value) { KPlayerPrefs::SetIntroPlayed(value); }
bool KSceneMap::NewIntroPlayed() { return KPlayerPrefs::GetNewIntroPlayed(); }
void KSceneMap::NewIntroPlayed(bool value) { KPlayerPrefs::SetNewIntroPlayed(value); }

bool KSceneMap::NewIntroAnimationPlay() {
    // Asking uses up the answer: the flag is stored before true is returned, so the next call
    // gives false.
    if (NewIntroPlayed()) return false;
    NewIntroPlayed(true);
    return true;
}

bool KSceneMap::IntroAnimationPlay() {
    // With this test variable on, the intro counts as played and is not shown. The flag is stored,
    // so it stays played even if the variable is later off.
    if (UxUiAll()) {
        _introPlayCalledOnce = true;
        IntroPlayed(true);
        firstEnterInMap = false;
        return false;
    }
    if (IntroPlayed()) {
        // A player who has seen the intro but scored nothing is offered level 1. DressPins,
        // SetPlayerToCurrentLevel and CreateMap may all call this method during one build, so
        // _introPlayCalledOnce keeps the popup from being queued again.
        if (ScoredCount() > 0 || _introPlayCalledOnce) return false;
        _introPlayCalledOnce = true;
        KMetaData::CurrentLevel(1);
        if (auto* popups = KSingletonePopupController::Instance())
            popups->ShowPopupLater(PopupType::PopupLevelPlay, {int32_t{1}}, true);
        return false;
    }
    return !firstEnterInMap && ScoredCount() == 0;
}

bool KSceneMap::IsOldPlayer() { return ScoredCount() > 2; }

void KSceneMap::overideBackButton(int32_t value) {
    // 1 marks the intro as active for the popups and 0 clears the mark; other values change
    // nothing.
    if (value != 0 && value != 1) return;
    if (auto* popups = KSingletonePopupController::Instance()) popups->introAnimActive = value == 1;
}

void KSceneMap::ShowNewChaptersFlag() {
    chapterCompleted = KPlayerPrefs::GetShowCompletedChaptersNumber();
}

void KSceneMap::IncrementShowNewChapters() {
    KPlayerPrefs::SetShowNewChaptersFlag(KPlayerPrefs::GetShowNewChaptersNumber() + 1);
}

void KSceneMap::ResetStatics() {
    // These values outlive a scene, so a static that must start afresh has to be listed here too.
    // The -1 in lastPlayedLevel matters most: it makes GetLastPlayedLevel read the score count
    // again.
    instance = {};
    KFlags::playMovingPlayerAnimation = false;
    KPlayerAvatar::skipOpenPopup = false;
    currentMapPart = 1;
    lastMapPart = 1;
    lastPlayedLevel = -1;
    decreaseCurrentMapPart = false;
    playGardenAvailableAnimation = false;
    alreadyShowedFirstDialogueEver = false;
    givePotion = false;
    showRatePopup = false;
    showGoldVaultPopup = false;
    lastLevelCompleted = false;
    showGardenButtonInfo = false;
    showGardenButtonBar = true;
    openAutomaticQuestPopup = false;
    secondGardenTutorialOver = false;
    goldVaultCompletedShown = false;
    _introPlayCalledOnce = false;
    snapState = SetScreenTo::Default;
    chestMapOpening = false;
    chestMapReward = InGameResourceItem{};
    questionMarkMapOpening = false;
    firstEnterInMap = false;
    chapterCompleted = 0;
    mapRectIsDraging = false;
    countOfMapOpened = 0;
}

// ---- Creation -----------------------------------------------------------------------------------

void KSceneMap::Awake() {
    // The first live map keeps the slot. CreateMap repeats this test, in case the slot was still
    // taken here and has been freed since.
    if (!instance.get()) instance = handle<KSceneMap>();
}

void KSceneMap::OnDestroy() {
    UnsubscribeTribeEvents();
    CustomEventSystem::Notifier::Instance().Unsubscribe(this, &KSceneMap::OnLastLevelCompleted);
    // A token other than 0 means that the map is going away while BlockInputWhileLoading still
    // waits. Its callback captures this object and must not outlive it.
    if (sceneLoadedToken_) engine::SceneManager::RemoveSceneLoaded(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
    // Only the registered map empties the slot, so the late end of an old map cannot unregister a
    // newer one.
    if (instance.get() == this) instance = {};
}

// Reporting does not stop the build: the callers go on with a fallback or leave out the item
// concerned.
void KSceneMap::ReportLoadError(const std::string& message) {
    engine::Log::Error("SceneMap: " + message);
    loadErrors.push_back(message);
}

void KSceneMap::CreateMap() {
    ++countOfMapOpened;
    // Raised before the coroutine registers the callback that lowers it. Set any later, it could
    // undo that callback's work and leave the map's input off.
    sceneNotLoaded = true;
    StartCoroutine(BlockInputWhileLoading());
    KChapters::ResetChapters();
    KChapters::SetChapterStarsFromLevelScores();
    KArenaData::arenaPlaying = false;
    if (!instance.get()) instance = handle<KSceneMap>();
    if (auto* popups = KSingletonePopupController::Instance()) popups->HideAllPopups();
    KMain::isGamePaused.Clear();
    KSceneGarden::isMyGarden = true;
    KSceneGarden::loadedGarden.reset();
    infinityLivesActive = KPlayer::InfinityLivesPlayON();

    // The order is fixed by what each step leaves behind: the art supplies the anchors, the
    // anchors carry the pins, and the dressing needs both the pins and the level table read along
    // with the art.
    ChooseMapPartAndLoadArt();
    BuildPins();
    DressPins();
    EnableMapSwitchButtons();
    StartCoroutine(LivesTimer());
    StartCoroutine(FbLoginPoll());
    StartCoroutine(FreeLifeCheck());
    LoadFBFriendLevels();
    // Sets currentLevel, which StartIntroLook reads further down to place the player's box.
    SetPlayerToCurrentLevel(true);
    SetFriendsToLevels();
    ShowNewChaptersFlag();
    CheckTribeLives();
    CheckGardenAvailable();
    ShowCompletedGardenUpgradesFlag();

    auto* audio = KSingletoneAudioController::Instance();
    // The count was raised at the top of this method, so 1 means the first map since the statics
    // were reset.
    if (audio && PlatformInfo::IsFbPlatform() && countOfMapOpened == 1) audio->SetMusic(false);
    if (audio && KMetaData::levelPlayedinSession) audio->PlayMusic("musicMapSecond");

    // IntroAnimationPlay has side effects, so it stands last and is asked only when nothing is
    // scored and the first dialogue has not been shown.
    if (ScoredCount() > 0 || alreadyShowedFirstDialogueEver || !IntroAnimationPlay()) {
        forceOrientationFlag = false;
        engine::Screen::autorotateToPortrait = engine::Screen::autorotateToPortraitUpsideDown = true;
        engine::Screen::autorotateToLandscapeLeft = engine::Screen::autorotateToLandscapeRight = true;
    } else {
        StartIntroLook();
    }

    if (KDebug::isKumbaDebugActive && ScoredCount() > 0) KSaveLoad::SaveDataAfterLevel("init", false);
    // ChooseMapPartAndLoadArt reads this flag, so it can be cleared only after the art is chosen.
    // The next map then goes by the last played level again.
    KMetaData::IsMasterLevel = false;

    // From three scored levels on, a player gets this popup once. A newer player is marked as
    // having had it, so that it does not turn up when the third level is scored.
    if (IsOldPlayer() && !KPlayerPrefs::GetNewUIMapTutorialShown()) {
        if (auto* popups = KSingletonePopupController::Instance())
            popups->ShowPopupNow(PopupType::PopupGameUpdateMap, {}, true);
        KPlayerPrefs::SetNewUIMapTutorialShown();
    } else if (!IsOldPlayer() && !KPlayerPrefs::GetNewUIMapTutorialShown()) {
        KPlayerPrefs::SetNewUIMapTutorialShown();
    }
}

void KSceneMap::StartIntroLook() {
    // While this flag is set, Update turns the screen to the landscape side in which the device is
    // held; portrait rotation is switched off to match.
    forceOrientationFlag = true;
    engine::Screen::autorotateToPortrait = engine::Screen::autorotateToPortraitUpsideDown = false;
    if (GameObject* hud = HUD.get()) {
        if (auto* canvas = hud->GetComponent<engine::Canvas>()) canvas->SetEnabled(false);
        if (auto* animator = hud->GetComponent<engine::Animator>()) animator->Play("hideMapHUD");
    }
    if (KQuestsSidebar* bar = sideBar.get())
        if (auto* canvas = bar->gameObject().GetComponent<engine::Canvas>()) canvas->SetEnabled(false);
    if (GameObject* box = playerBox.get()) {
        // The box is placed even though it is hidden next, so it already stands at the current
        // level when something shows it.
        if (GameObject* anchor = currentLevel.get()) box->transform().SetLocalPosition(anchor->transform().localPosition());
        box->SetActive(false);
    }
    overideBackButton(1);
    if (auto it = buttonsMap.find(6); it != buttonsMap.end())
        if (KMapButton* pin = it->second.get()) {
            // vaduOnPinInitialized can follow only one owl, so an earlier one is destroyed before
            // its handle is replaced.
            if (GameObject* old = vaduOnPinInitialized.get()) GameObject::Destroy(old);
            GameObject* owl = pin->SetVaduOnPin(vaduOnPinTemplate, backgroundRect.get() ? &backgroundRect->gameObject() : nullptr);
            if (owl) {
                owl->SetActive(false);
                vaduOnPinInitialized = owl->handle();
            }
        }
    // A live introObject is what stops BlockInputWhileLoading from switching the input back on. If
    // no intro can be created, the handle stays as it was and that coroutine decides by it.
    if (GameObject* intro = KChapter1Intro::Create(*this)) introObject = intro->handle();
}

// Brings back the HUD and the sidebar and switches on the input that was held off for the intro.
// The player's box, the back-button mark and the orientation flag are not touched here.
void KSceneMap::EndIntroLook() {
    if (GameObject* hud = HUD.get()) {
        if (auto* canvas = hud->GetComponent<engine::Canvas>()) canvas->SetEnabled(true);
        if (auto* animator = hud->GetComponent<engine::Animator>()) animator->Play("showMapHUD");
    }
    if (KQuestsSidebar* bar = sideBar.get())
        if (auto* canvas = bar->gameObject().GetComponent<engine::Canvas>()) canvas->SetEnabled(true);
    SetMapInput(true);
}

void KSceneMap::SetMapInput(bool on) { SetRaycasterOn(mapCanvas.get(), on); }

engine::Routine KSceneMap::BlockInputWhileLoading() {
    // The token is a member, not a local, so that OnDestroy can remove the callback if the map
    // goes away during the wait.
    sceneLoadedToken_ = engine::SceneManager::AddSceneLoaded([this](const std::string&) { sceneNotLoaded = false; });
    SetRaycasterOn(mapCanvas.get(), false);
    // The wait comes before the test, so the input stays off for at least half a second even if
    // the scene reports itself loaded at once. By then CreateMap has had time to create the intro,
    // whose handle is checked after the loop.
    do {
        co_await engine::WaitForSeconds(0.5f);
    } while (sceneNotLoaded);
    // A running intro keeps the map deaf; its hand-over switches the input on.
    if (!introObject.get()) SetRaycasterOn(mapCanvas.get(), true);
    engine::SceneManager::RemoveSceneLoaded(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
}

GameObject* KSceneMap::InstantiateArt(const std::string& path, bool addons) {
    GameObject* parent = backgroundRect.get() ? &backgroundRect->gameObject() : nullptr;
    if (!parent) return nullptr;
    std::shared_ptr<const engine::Json> preloaded;
    // Only a web build outside the editor looks for art that the loader already holds. If there is
    // none, it reads from the path as the other platforms do.
    if (PlatformInfo::IsWebGLPlatform() && !PlatformInfo::IsEditor())
        if (KAssetLoader* loader = KAssetLoader::Instance()) preloaded = addons ? loader->mapAddon : loader->mapBckg;
    engine::Result<GameObject*> made = engine::Result<GameObject*>::Fail("");
    if (preloaded) {
        made = MapArt::Instantiate(*preloaded, parent);
    } else {
        auto art = MapArt::Load(path);
        made = art ? MapArt::Instantiate(*art, parent) : engine::Result<GameObject*>::Fail(art.error());
    }
    if (!made) {
        // The null return tells ChooseMapPartAndLoadArt to build its fallback layer; the reason
        // has been recorded by then.
        ReportLoadError(made.error());
        return nullptr;
    }
    return *made;
}

bool KSceneMap::ChooseMapPartAndLoadArt() {
    // For a master level the total level count is used as the index, which GetMapPart resolves to
    // the last part.
    const int32_t level = KMetaData::IsMasterLevel ? KMetaData::GetNumberOfAllLevels() : GetLastPlayedLevel();
    // A one-time request to open the part before the usual one: if the level lies in part 3, part
    // 2 is shown, and part 1 stays part 1. A master level ignores the request and leaves it
    // pending.
    if (decreaseCurrentMapPart && !KMetaData::IsMasterLevel) {
        currentMapPart = std::max(1, GetMapPart(level) - 1);
        decreaseCurrentMapPart = false;
    } else {
        currentMapPart = GetMapPart(level);
    }
    // This is the part the player has reached, which can differ from the part being shown.
    lastMapPart = GetMapPart(ScoredCount());
    // A table that cannot be read does not end the build, and DressPins uses default data for a
    // level that has no entry.
    if (auto table = KMetaData::DeserializeLevelsDataFromJSON(currentMapPart, true))
        KMetaData::SetAllLevelsData(&*table);
    else
        ReportLoadError("level table of map part " + std::to_string(currentMapPart) + ": " + table.error());

    const int32_t art = ChapterLevelData::Instance().GetChapterMask(currentMapPart);
    GameObject* addons = InstantiateArt(MapArt::AddonsPath(art), true);
    GameObject* background = InstantiateArt(MapArt::BackgroundPath(art), false);
    // Without its art the part still gets a plain ground and a row of pins, so it can be played.
    const int32_t levels = Boundary(currentMapPart) - Boundary(currentMapPart - 1);
    if (!addons) {
        engine::Json fallback = MapArt::FallbackAddons(levels, currentMapPart > 1);
        addons = *MapArt::Instantiate(fallback, &backgroundRect->gameObject());
    }
    // The plain ground takes its size from the addons layer, so that layer has to be settled
    // first, whether loaded or made as a fallback.
    if (!background) {
        engine::Json fallback = MapArt::FallbackBackground(RectOf(addons)->sizeDelta());
        background = *MapArt::Instantiate(fallback, &backgroundRect->gameObject());
    }
    // Both layers are moved to the head of the sibling list. The background comes last in the loop
    // and so ends up ahead of the addons; swapping the two here would swap their order on the map.
    for (GameObject* layer : {addons, background}) {
        layer->transform().SetLocalScale({1, 1, 1});
        layer->transform().SetLocalPosition({0, 0, 0});
        layer->SetAsFirstSibling();
    }
    mapAddon = addons->handle();
    mapBkg = background->handle();
    // The content takes the width of the background and keeps its own height. CalculateBoundary
    // later works out the scroll limit from this width.
    if (engine::RectTransform* content = backgroundRect.get())
        content->SetSizeDelta({RectOf(background)->rect().width, content->sizeDelta().y});
    return true;
}

// ---- Pins ---------------------------------------------------------------------------------------

void KSceneMap::BuildPins() {
    const int32_t first = Boundary(currentMapPart - 1);
    buttonsMap.clear();
    // Problems are gathered and reported together at the end, so a bad anchor or a missing
    // template costs only its own pin.
    std::vector<std::string> errors;
    std::vector<GameObject*> anchors = SortedAnchors(mapAddon.get(), "LevelButton", 9, errors);
    // This default stays in force when there is no settings instance or when reading it throws.
    int32_t firstChestSlot = UserJourneyConfig{}.levelInFirstChapterWhereFirstChestAppears;
    try {
        if (const UserJourneyConfig* journey = UserJourneyConfig::Instance())
            firstChestSlot = journey->levelInFirstChapterWhereFirstChestAppears;
    } catch (const std::exception& ex) {
        errors.push_back(std::string("user journey settings: ") + ex.what());
    }
    const int32_t allLevels = KMetaData::GetNumberOfAllLevels();
    for (size_t i = 0; i < anchors.size(); ++i) {
        const int32_t slot = static_cast<int32_t>(i);
        // The position in the sorted list decides the level, not the number in the anchor's name.
        // With 20 levels in the earlier parts, the third anchor becomes level 20 + 2 + 1 = 23.
        const int32_t levelNumber = first + slot + 1;
        if (levelNumber > allLevels) {
            // The art has more slots than the game has levels.
            anchors[i]->SetActive(false);
            continue;
        }
        // The order of the tests sets the priority: a special level outranks the last anchor,
        // which outranks a chest slot. Slots count from 0, so slot 9 of part 2 is its tenth pin.
        std::string pinTemplate = pin_goToLevel;
        if (Contains(KGameSettings::speciallevels(), KChapters::GetLevelNumber(currentMapPart, slot + 1)))
            pinTemplate = pin_specialLevel;
        else if (i + 1 == anchors.size())
            pinTemplate = pin_goToLevelVizozud;
        else if ((currentMapPart == 1 && slot == firstChestSlot) || (currentMapPart == 2 && slot == 9) ||
                 (currentMapPart == 3 && (slot == 3 || slot == 12)))
            pinTemplate = pin_goToLevelChest;
        GameObject* made = engine::Templates::Instantiate(pinTemplate, anchors[i]);
        KMapButton* pin = made ? made->GetComponent<KMapButton>() : nullptr;
        // A level without a pin gets no entry in buttonsMap, which is why the lookups elsewhere
        // must allow for a level that is not found.
        if (!pin) {
            errors.push_back("pin template '" + pinTemplate + "' for level " + std::to_string(levelNumber) +
                             " is missing");
            continue;
        }
        made->transform().SetLocalPosition({0, 0, 0});
        made->transform().SetLocalScale({1, 1, 1});
        pin->SetChestLocation(slot, currentMapPart);
        pin->SetLevelNumber(levelNumber);
        buttonsMap[levelNumber] = pin->handle<KMapButton>();
        if (engine::Button* button = pin->mapButton.get())
            button->onClick.AddListener([this, levelNumber] {
                LoadLevel(levelNumber);
                if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound("Click0");
            });
    }
    // Sets each anchor's depth 4 away from the one before, deeper in z when it sits at least as
    // high and less when it sits lower. From z 0, heights of 10, 30 and 20 give depths of 0, 4 and
    // 0. Each step reads the depth just set, so the loop has to run in order.
    for (size_t i = 1; i < anchors.size(); ++i) {
        engine::Vector3 previous = anchors[i - 1]->transform().localPosition();
        engine::Vector3 local = anchors[i]->transform().localPosition();
        local.z = local.y >= previous.y ? previous.z + 4 : previous.z - 4;
        anchors[i]->transform().SetLocalPosition(local);
    }
    if (GameObject* boss = vizozud_mapPin.get()) {
        // The figure keeps a fixed offset from the last anchor; with no anchors there is nowhere
        // to put it, and it is hidden.
        if (!anchors.empty()) {
            Vector2 at = RectOf(anchors.back())->anchoredPosition();
            boss->transform().SetLocalPosition({at.x + 95, at.y + 70, 0});
        }
        boss->SetActive(!anchors.empty());
    }

    buttonsMapLoad.clear();
    // The sorted order is kept in buttonsMapLoad because the switch buttons are later picked by
    // index.
    for (GameObject* anchor : SortedAnchors(mapAddon.get(), "SwitchButton", 7, errors)) {
        auto* button = anchor->GetComponent<engine::Button>();
        if (!button) {
            errors.push_back("map art: switch anchor '" + anchor->name() + "' has no button");
            continue;
        }
        buttonsMapLoad.push_back(button->handle<engine::Button>());
        anchor->AddComponent<KLoadingMapIndicator>();
    }
    for (const std::string& error : errors) ReportLoadError(error);
}

void KSceneMap::DressPins() {
    const auto& icons = mapButtonsIcons;
    // An index past the end of the list gives an empty sprite instead of an out-of-range read.
    auto icon = [&icons](size_t index) { return index < icons.size() ? icons[index] : engine::SpritePtr{}; };
    const std::map<int32_t, LevelData>& levels = KMetaData::GetAllLevelsData();
    auto entry = [&levels](int32_t level) {
        auto it = levels.find(level);
        return it != levels.end() ? it->second : LevelData{};
    };
    const auto& special = KGameSettings::speciallevels();
    const auto& specialPins = KGameSettings::specialPinLevels();
    // This pass clears each pin and sets its basic sprites; the next one adds what depends on the
    // player's scores. The reset has to come before both.
    for (auto& [level, handle] : buttonsMap) {
        KMapButton* pin = handle.get();
        if (!pin) continue;
        pin->ResetAllValues();
        const LevelData data = entry(level);
        const bool specialPin = Contains(specialPins, level);
        // The VIZOZUD type is tested before the hard flag, so a level with both gets the VIZOZUD
        // look. A level in the special list keeps the sprites of its own template. For other
        // types, a special pin differs only in the third sprite.
        if (data.levelType == ::LevelType::VIZOZUD) {
            if (!Contains(special, level)) pin->SetButtonSprites(icon(4), icon(19), icon(5));
            pin->SetVizozudAddons();
        } else if (data.hardLevel) {
            pin->SetButtonSprites(icon(2), icon(18), icon(specialPin ? 16 : 3));
        } else {
            pin->SetButtonSprites(icon(0), icon(17), icon(specialPin ? 15 : 1));
        }
    }
    const std::map<int32_t, LevelStats>& scores = KPlayer::GetLevelScores();
    for (auto& [level, handle] : buttonsMap) {
        KMapButton* pin = handle.get();
        if (!pin) continue;
        const LevelData data = entry(level);
        const bool specialPin = Contains(specialPins, level);
        // A level opens when the one before it has a score: with levels 1 to 4 scored, pins 1 to 5
        // can be used and pin 6 is locked.
        if (level == 1 || scores.count(level - 1)) {
            pin->SetInteractable(true);
            pin->SetLevelNumber(!Contains(special, level));
            pin->SetLevelType(true);
            pin->DisableAdditionalImage();
            switch (data.levelType) {
                case ::LevelType::DESTROY_ALL: pin->SetLevelType(icon(6)); break;
                case ::LevelType::TIMED: pin->SetLevelType(icon(7)); break;
                case ::LevelType::DRAGONFLY: pin->SetLevelType(icon(9)); break;
                case ::LevelType::VIZOZUD:
                    pin->SetLevelType(icon(8));
                    pin->TranslateElements(::LevelType::VIZOZUD);
                    break;
                default: break;
            }
            if (auto it = scores.find(level); it != scores.end()) pin->SetStarsImages(it->second.starsCollected);
            pin->SetChest(true);
            continue;
        }
        pin->SetInteractable(false);
        pin->SetLevelNumber(false);
        pin->SetLevelType(false);
        if (data.levelType == ::LevelType::VIZOZUD) {
            // A locked boss keeps its plain look.
        } else if (data.hardLevel) {
            pin->SetAdditionalImage(icon(specialPin ? 12 : 11));
            if (mapButtonsTemplates.size() > 1) pin->EnableHardAddon(mapButtonsTemplates[1]);
        } else if (specialPin) {
            pin->SetAdditionalImage(icon(12));
            pin->PlayAdditionalImageAnim("MapPinAdditionalImgAnim1");
            // There is one owl for the whole map: the first locked special pin reached takes it,
            // and the filled handle turns the others away. The handle is tested first, so the
            // intro question with its side effects is not asked needlessly.
            if (!vaduOnPinInitialized.get() && !IntroAnimationPlay()) {
                GameObject* parent = backgroundRect.get() ? &backgroundRect->gameObject() : nullptr;
                if (GameObject* owl = pin->SetVaduOnPin(vaduOnPinTemplate, parent)) vaduOnPinInitialized = owl->handle();
            }
        } else {
            pin->SetAdditionalImage(icon(10));
        }
        pin->SetChest(false);
    }
}

void KSceneMap::EnableMapSwitchButtons() {
    if (buttonsMapLoad.empty()) return;
    // Index 0 is the way on only for part 1; on the other parts the way on is the second button.
    const size_t nextIndex = currentMapPart == 1 ? 0 : 1;
    if (nextIndex >= buttonsMapLoad.size()) return;
    engine::Button* next = buttonsMapLoad[nextIndex].get();
    if (!next) return;
    if (auto* indicator = next->gameObject().GetComponent<KLoadingMapIndicator>()) indicator->isNext = true;
    GameObject& nextObject = next->gameObject();
    engine::Button* master = masterLevelBtn.get();
    // The way on opens when all levels up to the end of this part are scored: with boundaries {0,
    // 20, 45}, part 1 needs 20 scores and part 2 needs 45.
    if (ScoredCount() < Boundary(currentMapPart)) {
        if (master) master->gameObject().SetActive(false);
        nextObject.SetActive(false);
        return;
    }
    if (IsOnLastChapter()) {
        if (master) {
            master->gameObject().SetActive(true);
            // Cleared first, so that calling this method again does not make one click queue the
            // popup twice.
            master->onClick.RemoveAllListeners();
            master->onClick.AddListener([] {
                if (auto* popups = KSingletonePopupController::Instance())
                    popups->ShowPopupLater(PopupType::PopupLevelPlay, {KMetaData::GetMasterLevel(), false, true}, true);
            });
        }
        // On the last part there is nowhere further to go, so the switch button's images are
        // hidden while its object stays active, and the master button is offered instead.
        SetImageShown(&nextObject, false);
        SetImageShown(nextObject.GetChild(1), false);
        nextObject.SetActive(true);
        return;
    }
    if (master) master->gameObject().SetActive(false);
    SetImageShown(&nextObject, true);
    SetImageShown(nextObject.GetChild(1), true);
    next->SetInteractable(true);
    nextObject.SetActive(true);
}

void KSceneMap::SetPlayerToCurrentLevel(bool changeBackground) {
    const int32_t key = CurrentLevelKey();
    auto it = buttonsMap.find(key);
    KMapButton* pin = it != buttonsMap.end() ? it->second.get() : nullptr;
    // The next level lies on another part, or its pin could not be built. The player's box is only
    // hidden, but the boss figure is destroyed, so its handle is emptied too.
    if (!pin) {
        if (GameObject* box = playerBox.get()) box->SetActive(false);
        if (GameObject* boss = vizozud_mapPin.get()) GameObject::Destroy(boss);
        vizozud_mapPin = {};
        return;
    }
    if (!mapButtonsTemplates.empty()) pin->EnableActiveLevelAnim(mapButtonsTemplates[0]);
    // currentLevel is the anchor above the pin, not the pin: the pin sits at zero inside it, while
    // the anchor's local position can be copied to the player's box.
    currentLevel = pin->gameObject().parent() ? pin->gameObject().parent()->handle() : engine::Handle<GameObject>{};
    // The jump needs a previous pin on this same part, so the part's first level is left out, as
    // is the game's last level. If the jump cannot be started, the code goes on and simply places
    // her at the pin.
    if (key < KMetaData::GetNumberOfAllLevels() && KFlags::playMovingPlayerAnimation &&
        key != Boundary(currentMapPart - 1) + 1 && StartMoveToCurrentLevel(key, *pin))
        return;
    if (changeBackground) {
        const Vector2 at = GetLvlButtonPositionRelativeToMap(pin);
        SnapTo(at.x, at.y, false, 0);
    }
    if (!IntroAnimationPlay()) {
        if (GameObject* box = playerBox.get(); box && currentLevel.get()) {
            box->transform().SetLocalPosition(currentLevel->transform().localPosition());
            box->SetActive(true);
        }
        if (pin->bossLevel)
            if (GameObject* boss = vizozud_mapPin.get()) {
                GameObject::Destroy(boss);
                vizozud_mapPin = {};
            }
    }
    KFlags::playMovingPlayerAnimation = false;
}

bool KSceneMap::StartMoveToCurrentLevel(int32_t key, KMapButton& pin) {
    auto prevIt = buttonsMap.find(key - 1);
    KMapButton* prev = prevIt != buttonsMap.end() ? prevIt->second.get() : nullptr;
    GameObject* box = playerBox.get();
    GameObject* from = prev && prev->gameObject().parent() ? prev->gameObject().parent() : nullptr;
    KPlayerAvatar* avatar = box ? box->GetComponent<KPlayerAvatar>() : nullptr;
    // All that the jump needs is checked before anything is changed, so after a false return the
    // caller can still place her in the ordinary way.
    if (!from || !avatar || !currentLevel.get()) return false;

    // Together with prevLevelButton, this makes SetSnapToAvatar centre on the pin she is leaving.
    avatarAnimating = true;
    prevLevelButton = prev->handle<KMapButton>();
    const Vector2 at = GetLvlButtonPositionRelativeToMap(prev);
    SnapTo(at.x, at.y, false, 0);
    box->transform().SetLocalPosition(from->transform().localPosition());
    box->SetActive(true);

    avatar->endPosition = currentLevel->transform().localPosition() + engine::Vector3{-4, 115, 0};
    // Read after the box has been moved to the previous anchor; taken earlier, it would hold her
    // old place.
    avatar->startPositon = box->transform().localPosition();
    avatar->startObject = box->handle();
    avatar->endObject = currentLevel;
    const auto& scores = KPlayer::GetLevelScores();
    if (auto scored = scores.find(key - 1); scored != scores.end()) {
        const int32_t stars = scored->second.starsCollected;
        prev->PlayStarAnimation(stars);
        // The jump waits for the stars to land on the pin left.
        avatar->startDelayTime = UxUiAll() ? 0.001f : prev->GetStarAnimLength(stars);
    }
    // With an unlock index of 10, she starts directly while the current level is 11 or lower. From
    // 12 on, a star is sent off first, after the same delay, and she is not started here.
    if (KMetaData::CurrentLevel() <= GardenUnlocker::GardenUnlockLevelIndex() + 1)
        avatar->MoveLiora();
    else
        StartCoroutine(GetStarForGardenAfter(avatar->startDelayTime));

    pin.SetChest(false);
    if (Contains(KGameSettings::specialPinLevels(), key)) {
        if (mapButtonsIcons.size() > 12) pin.ShowQuestionMark(mapButtonsIcons[12]);
        // The owl moves to the new special pin. Its handle is emptied before the new one is made,
        // so a failed creation does not leave it pointing at the destroyed owl.
        if (GameObject* old = vaduOnPinInitialized.get()) GameObject::Destroy(old);
        vaduOnPinInitialized = {};
        GameObject* parent = backgroundRect.get() ? &backgroundRect->gameObject() : nullptr;
        if (GameObject* owl = pin.SetVaduOnPin(vaduOnPinTemplate, parent)) vaduOnPinInitialized = owl->handle();
    }
    // Nothing on the map may be tapped while she jumps; her arrival closes it.
    if (auto* popups = KSingletonePopupController::Instance()) popups->ShowPopupOver(PopupType::PopupBlocker);
    return true;
}

engine::Routine KSceneMap::GetStarForGardenAfter(float delay) {
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    GetStarForGarden();
}

void KSceneMap::GetStarForGarden() {
    KMapButton* prev = prevLevelButton.get();
    GameObject* anchor = prev ? prev->gameObject().parent() : nullptr;
    GameObject* parent = backgroundRect.get() ? &backgroundRect->gameObject() : nullptr;
    // With no starting anchor, no parent or no template name, no star is made, and the null result
    // leads to the branch that starts her without it.
    GameObject* star = anchor && parent && !StarForGardenAnimation.empty()
                           ? engine::Templates::Instantiate(StarForGardenAnimation, parent)
                           : nullptr;
    auto* animator = star ? star->GetComponent<engine::Animator>() : nullptr;
    if (!animator || !star->GetComponent<KStarForGardenLerp>()) {
        // No star to fly: she must still leave, or the move's blocker stays over the map.
        if (star) GameObject::Destroy(star);
        if (GameObject* box = playerBox.get())
            if (auto* avatar = box->GetComponent<KPlayerAvatar>()) {
                // GetStarForGardenAfter has already waited out the delay, so she must not wait for
                // it a second time.
                avatar->startDelayTime = 0;
                avatar->MoveLiora();
            }
        return;
    }
    engine::Vector3 at = anchor->transform().localPosition();
    // BuildPins gives the anchors staggered depths; the star drops the one it copied and starts at
    // depth 0.
    at.z = 0;
    star->transform().SetLocalPosition(at);
    animator->Play(KStarForGardenLerp::kState, -1, 0);
}

void KSceneMap::UpdateGardenIcon() {
    // Nothing pending (no rewards step ran) leaves the bar as it stands.
    if (gardenStarsIcontext.empty()) return;
    if (engine::Text* text = gardenStarsText.get()) text->SetText(gardenStarsIcontext);
    if (engine::Image* fill = gardenBarFill.get()) fill->SetFillAmount(gardenStarsIconBar);
}

void KSceneMap::PlayVaduFly() {
    GameObject* owl = vaduOnPinInitialized.get();
    if (!owl) return;
    // The component is added on the first call only, so repeated flights do not pile up copies.
    if (!owl->GetComponent<KotusCharacter>()) owl->AddComponent<KotusCharacter>();
    if (auto* animator = owl->GetComponent<engine::Animator>()) animator->Play("VaduFlyDown", -1, 0);
}

void KSceneMap::LoadLevel(int32_t level) {
    // Read again on each tap, because unlimited lives may have begun or ended since the map was
    // created.
    infinityLivesActive = KPlayer::InfinityLivesPlayON();
    auto* popups = KSingletonePopupController::Instance();
    // The level becomes the current one only when a life is left. Otherwise the earlier choice
    // stands, and the level is passed to the popup that offers lives.
    if (KPlayer::GetPlayerLives() > 0) {
        KMetaData::CurrentLevel(level);
        if (popups) popups->ShowPopupLater(PopupType::PopupLevelPlay, {level}, true);
    } else if (popups) {
        popups->ShowPopupNow(PopupType::PopupMoreLives, {level}, true);
    }
}

// ---- The view -----------------------------------------------------------------------------------

float KSceneMap::CalculateBoundary() {
    engine::ScrollRect* scroll = scrollRect.get();
    engine::RectTransform* content = backgroundRect.get();
    if (!scroll || !content) return 0;
    engine::Canvas::ForceUpdateCanvases();
    // This method is more than a calculation: each call also adds -5 to the scroll's horizontal
    // velocity, so it should not be called just to read the limit.
    scroll->SetVelocity(scroll->velocity() + Vector2{-5, 0});
    engine::Canvas::ForceUpdateCanvases();
    const engine::RectTransform* view = RectOf(&scroll->gameObject());
    // The result is the content's x when its right end is in view. A view 1000 wide and content
    // 3000 wide give 1000 - 0.8 * 3000 = -1400. Content that is shown narrower than the view gives
    // a positive value.
    return view->rect().width - kMapScale * content->rect().width;
}

void KSceneMap::SnapTo(float targetX, float /*targetY*/, bool animation, float xCord) {
    engine::ScrollRect* scroll = scrollRect.get();
    engine::RectTransform* content = backgroundRect.get();
    if (!scroll || !content) return;
    engine::Canvas::ForceUpdateCanvases();
    boundary = CalculateBoundary();
    const float y = content->anchoredPosition().y;
    // A value other than 0 is a ready position that overrides the target; it is only kept from
    // going below the boundary. 0 means "not given", so a caller that passes a current position of
    // exactly 0 gets the centring below.
    if (xCord != 0) {
        content->SetAnchoredPosition({std::max(xCord, boundary), y});
        return;
    }
    const float w = RectOf(&scroll->gameObject())->rect().width;
    // Puts the target in the middle: for a view of 1000 and a target at 1500, 500 - 0.8 * 1500 =
    // -700. A target within half a view of either end shows that end instead. With content 3000
    // wide, 400 gives 0 and 2700 gives the boundary.
    float x = 0.5f * w - kMapScale * targetX;
    if (targetX < 0.5f * w)
        x = 0;
    else if (targetX > content->rect().width - 0.5f * w)
        x = boundary;
    if (animation) {
        // An earlier glide is stopped first, or two coroutines would set the position in turn.
        StopCoroutine(moveRoutine_);
        moveRoutine_ = StartCoroutine(MoveBackground({x, y}, 1.5f));
    } else {
        content->SetAnchoredPosition({x, y});
    }
}

void KSceneMap::SnapTo(SetScreenTo state) {
    engine::RectTransform* content = backgroundRect.get();
    engine::Canvas::ForceUpdateCanvases();
    if (!content) {
        snapState = SetScreenTo::Default;
        return;
    }
    const float y = content->anchoredPosition().y;
    switch (state) {
        case SetScreenTo::AlreadyVisitedPin:
            if (auto it = buttonsMap.find(KMetaData::CurrentLevel()); it != buttonsMap.end() && it->second.get()) {
                const Vector2 at = GetLvlButtonPositionRelativeToMap(it->second.get());
                // The current x goes in as the ready position, so the view stays where it is
                // unless x is 0; only then is the pin centred.
                SnapTo(at.x, at.y, false, content->anchoredPosition().x);
            }
            break;
        case SetScreenTo::End:
            boundary = CalculateBoundary();
            content->SetAnchoredPosition({boundary, y});
            break;
        case SetScreenTo::Begin:
            content->SetAnchoredPosition({0, y});
            break;
        case SetScreenTo::Default:
            // The avatar is centred only on the part the player has reached. On another part, the
            // view goes to the boundary stored by the last calculation.
            if (currentMapPart == GetMapPart(ScoredCount())) {
                engine::RectTransform* box = RectOf(playerBox.get());
                engine::RectTransform* anchor = RectOf(currentLevel.get());
                if (box && anchor) {
                    const Vector2 at = switchToRectTransform(*box, *anchor);
                    SnapTo(at.x, at.y, false, 0);
                }
                snapState = SetScreenTo::Default;
                return;
            }
            content->SetAnchoredPosition({boundary, y});
            break;
    }
    // Each way out of this method returns snapState to Default, so a requested view is used once.
    snapState = SetScreenTo::Default;
}

void KSceneMap::SetScreenToCurrentLevel(bool screenRotated) {
    if (screenRotated) {
        SnapTo(snapState);
        return;
    }
    // Without a rotation the part's first pin is the target, but the current x again takes
    // precedence unless it is 0.
    auto it = buttonsMap.find(Boundary(currentMapPart - 1) + 1);
    if (it == buttonsMap.end() || !it->second.get() || !backgroundRect.get()) return;
    const Vector2 at = GetLvlButtonPositionRelativeToMap(it->second.get());
    SnapTo(at.x, at.y, false, backgroundRect->anchoredPosition().x);
}

void KSceneMap::SetSnapToAvatar() {
    auto it = buttonsMap.find(CurrentLevelKey());
    if (it == buttonsMap.end() || !it->second.get()) return;
    KMapButton* pin = it->second.get();
    // While she is still jumping, the pin she left is centred, not the one where she will land.
    if (prevLevelButton.get() && avatarAnimating) pin = prevLevelButton.get();
    const Vector2 at = GetLvlButtonPositionRelativeToMap(pin);
    SnapTo(at.x, at.y, false, 0);
}

engine::Routine KSceneMap::MoveBackground(Vector2 target, float duration) {
    engine::RectTransform* content = backgroundRect.get();
    if (!content) co_return;
    const Vector2 start = content->anchoredPosition();
    float t = 0;
    while (t < duration) {
        co_await engine::NextFrame();
        // The content may be destroyed while the coroutine waits, so the handle is resolved again
        // after each frame.
        content = backgroundRect.get();
        if (!content) co_return;
        t += engine::Time::deltaTime();
        // The share of the way is held at 1, so the frame that passes the end lands exactly on the
        // target: with a duration of 1.5, a time of 1.52 gives 1 and not 1.013.
        const float f = duration > 0 ? std::clamp(t / duration, 0.f, 1.f) : 1.f;
        content->SetAnchoredPosition(start + (target - start) * f);
    }
    // A duration of zero or less skips the loop, so the target is set here without a glide.
    if (duration <= 0) content->SetAnchoredPosition(target);
}

engine::Routine KSceneMap::SetBackroundRect(float x, float y) {
    co_await engine::EndOfFrame();
    // The handle is resolved only after the wait, so content that went away during the frame is
    // left alone.
    if (engine::RectTransform* content = backgroundRect.get()) content->SetAnchoredPosition({x, y});
}

Vector2 KSceneMap::GetLvlButtonPositionRelativeToMap(const KMapButton* pin) {
    if (!pin) return {0, 0};
    // The pin sits at zero inside its anchor, so the anchor's position stands for it. Without a
    // pin or rectangle the result is zero, which SnapTo normally turns into the left end of the
    // map.
    GameObject* anchor = pin->gameObject().parent();
    engine::RectTransform* rect = RectOf(anchor);
    return rect ? rect->anchoredPosition() : Vector2{0, 0};
}

Vector2 KSceneMap::switchToRectTransform(const engine::RectTransform& from, const engine::RectTransform& to) {
    const engine::Rect f = from.rect();
    // Finds the pivot of `from` on the screen, converts it to the local space of `to` and adds the
    // anchored position of `to`. The width * pivot + xMin terms cancel out for a rectangle laid
    // around its pivot: width 100, pivot 0.5 and xMin -50 give 0.
    const Vector2 p = engine::RectTransformUtility::LocalPointToScreenPoint(from, {0, 0}) +
                      Vector2{f.width * from.pivot().x + f.xMin(), f.height * from.pivot().y + f.yMin()};
    Vector2 q{0, 0};
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(to, p, q);
    const engine::Rect t = to.rect();
    return to.anchoredPosition() + q - Vector2{t.width * to.pivot().x + t.xMin(), t.height * to.pivot().y + t.yMin()};
}

void KSceneMap::SetMapSwitchButtonsPosition() {
    // Picks the way on by the same rule as EnableMapSwitchButtons, so the two must change
    // together.
    const size_t index = currentMapPart == 1 ? 0 : 1;
    if (index >= buttonsMapLoad.size() || !buttonsMapLoad[index].get()) return;
    engine::Transform& at = buttonsMapLoad[index]->gameObject().transform();
    engine::Vector3 p = at.position();
    at.SetPosition({p.x, 0, p.z});
}

void KSceneMap::Update() {
    // Lives and gold are polled each frame, so a change elsewhere needs no message to the map.
    if (LivesText* digit = lives.get()) digit->Text(std::to_string(KPlayer::GetPlayerLives()));
    if (engine::Text* gold = Gld_count.get()) gold->SetText(std::to_string(KPlayer::GetPlayerGold(true)));
    if (forceOrientationFlag) {
        // Only the two landscape readings turn the screen; with the device flat or upright, it
        // keeps the orientation it had.
        const engine::DeviceOrientation held = engine::Screen::deviceOrientation();
        if (held == engine::DeviceOrientation::LandscapeLeft)
            engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
        else if (held == engine::DeviceOrientation::LandscapeRight)
            engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeRight);
    }
    // Space opens the tribes from anywhere on the map; the level's fire key lives in the level.
    if (engine::Input::GetKeyUp("Space"))
        if (auto* popups = KSingletonePopupController::Instance())
            popups->ShowPopupNext(PopupType::PopupTribes, {std::any{}});
    // The elastic edges may carry the view past its ends; the position is kept within them.
    if (engine::ScrollRect* scroll = scrollRect.get()) {
        const float p = scroll->horizontalNormalizedPosition();
        // Writes only when the value is out of range, so ordinary scrolling is not disturbed. An
        // infinite value would be clamped to one end and move the view, so it is skipped; NaN
        // fails both comparisons anyway.
        if (std::isfinite(p) && (p < 0 || p > 1)) scroll->SetHorizontalNormalizedPosition(std::clamp(p, 0.f, 1.f));
    }
}

// ---- Other map features -----------------------------------------------------------------------

void KSceneMap::ToggleEnterNameIndicator() {
    engine::GameObject* indicator = enterNameIndicator.get();
    if (!indicator) return;
    // The indicator shows from the tenth scored level on. A name that was not set and one that is
    // empty count the same.
    indicator->SetActive(KPlayer::GetLevelScoresCount() > 9 && KPlayer::playerName.value_or("").empty());
}

void KSceneMap::First15StarsAnimationEnd() {
    if (!firstTime15Stars) return;
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupNow(KSingletonePopupController::PopupType::PopupVaduNotification,
                             {std::string("garden_upgrade_info_text2"), false});
}

void KSceneMap::CheckGoldVaultPopup() {
    using PopupType = KSingletonePopupController::PopupType;
    // Refreshed first, because the whole method works from the copy of the state taken on the next
    // line.
    KPlayer::UpdateGoldVaultState();
    const GoldVaultState state = KPlayer::goldVaultState;
    auto* popups = KSingletonePopupController::Instance();
    // The entry and the end of the start dialogue both run this; one vault popup is enough.
    if (popups && popups->IsPopupOpened(PopupType::PopupGoldVault)) popups = nullptr;
    // A complete vault is announced once, until ResetStatics clears the mark. The Ready state has
    // no such mark and asks for its popup at each check.
    const bool announceFull = state == GoldVaultState::Complete && !goldVaultCompletedShown;
    if (state == GoldVaultState::Ready || announceFull) {
        if (alreadyShowedFirstDialogueEver && popups) popups->ShowPopupLater(PopupType::PopupGoldVault, {}, true);
        if (state == GoldVaultState::Complete) goldVaultCompletedShown = true;
    }
    if (state == GoldVaultState::Progressing && showGoldVaultPopup) {
        // The request is used up here even when a vault popup is already open and no second one is
        // queued.
        showGoldVaultPopup = false;
        if (popups) popups->ShowPopupLater(PopupType::PopupGoldVault, {}, true);
    }
    engine::GameObject* root = goldVaultRoot.get();
    if (state == GoldVaultState::Unavailable) {
        if (root) root->SetActive(false);
        return;
    }
    // Off and on again restarts the button's look.
    if (root) {
        root->SetActive(false);
        root->SetActive(true);
    }
    if (auto* button = goldVaultButton.get()) {
        // This method runs more than once, so the old listener goes first; otherwise one click
        // would queue a popup for each run.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([] {
            // The controller is looked up again at the click, since the pointer above is emptied
            // while a vault popup is open.
            if (auto* manager = KSingletonePopupController::Instance())
                manager->ShowPopupLater(PopupType::PopupGoldVault, {}, true);
        });
    }
}
