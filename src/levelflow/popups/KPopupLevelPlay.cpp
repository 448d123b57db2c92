/*
 * Runs the level start popup from showing to leaving. OnShow settles the arena flag from the
 * active scene, then the level number, and derives the captions, animations, booster gifts and
 * chakra ad from them. Every animated exit goes through PlayOut, which stores one action, sets
 * leaving_ and plays the exit state; OnEndAnimation then runs that action, which starts the level,
 * closes the popup or loads the map. The static numberOfLevel and KMetaData::IsMasterLevel carry
 * the choice beyond the popup, while chakra fills and tutorial marks are kept in KPlayerPrefs.
 */
#include "levelflow/popups/KPopupLevelPlay.h"

#include <algorithm>
#include <any>
#include <string>

#include "backend/levels/LevelDownloader.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "foundation/Extensions.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "analytics/KAnalyticsController.h"
#include "foundation/KGameSettingsTables.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/messages/ColorChaseStreakMessage.h"
#include "foundation/messages/PlayButtonPressedMessage.h"
#include "foundation/messages/PopupLevelPlayOpenedMessage.h"
#include "foundation/messages/PreLevelLoadMessage.h"
#include "foundation/messages/ShooterSelectedMessage.h"
#include "gameplay/specials/boosters/PreLevelBoosterButton.h"
#include "levelflow/tutorials/TutorialManager.h"
#include "liveops/LiveOpsService.h"
#include "player/KPlayerPrefs.h"
#include "shell/ui/HalloweenGhostsFade.h"
#include "shop/AdPlacement.h"
#include "shop/AdsManager.h"
#include "gameplay/KMetaData.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "ranking/KReCore.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/startup/KSceneLoading.h"

using engine::GameObject;
using PopupType = KSingletonePopupController::PopupType;

namespace {

constexpr const char* kTemplate = "PopupLevelPlay";
constexpr const char* kLevelScene = "SceneGame";

// Element 0 as a whole number, whatever number type the caller put there.
std::optional<int32_t> LevelParameter(const Extensions::Parameters& params) {
    // No element, or one that is not a number, gives no value, and OnShow then keeps the level of
    // the previous showing.
    if (params.empty()) return std::nullopt;
    const std::any& value = params[0];
    if (auto* i = std::any_cast<int32_t>(&value)) return *i;
    // Clamped so that a large number does not wrap: 5000000000 becomes 2147483647, which OnShow
    // then lowers to the last level.
    if (auto* l = std::any_cast<int64_t>(&value)) return static_cast<int32_t>(std::clamp<int64_t>(*l, INT32_MIN, INT32_MAX));
    // The fraction is cut off, not rounded: 12.9 gives level 12.
    if (auto* f = std::any_cast<float>(&value)) return static_cast<int32_t>(*f);
    if (auto* d = std::any_cast<double>(&value)) return static_cast<int32_t>(*d);
    return std::nullopt;
}

bool IsSpecialLevel(int32_t level) {
    const auto& special = KGameSettings::speciallevels();
    return std::find(special.begin(), special.end(), level) != special.end();
}

KSingletonePopupController* Popups() { return KSingletonePopupController::Instance(); }

// Over the level start popup, in its layer: the new layer draws above the old one, so a popup
// opened over it in the old layer would sit under it.
void ShowOverTop(KSingletonePopupController::PopupType type, KSingletonePopupController::Parameters params = {}) {
    auto* popups = Popups();
    if (!popups) return;
    const auto top = popups->popupStack.Top();
    // An empty stack gives false, so the popup then opens in the old layer.
    popups->ShowPopupOver(type, std::move(params), top && top->isNewType);
}

void PlaySound(const char* name) {
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound(name, 1, 1);
}

void SetShown(const engine::Handle<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

// The chakra advertisement is offered past the first levels.
constexpr int32_t kChakraAdAfterLevel = 30;
constexpr const char* kInterstitialPlace = "levelPlayClose";
constexpr const char* kGiftPlace = "gifts_at_start";
constexpr float kGiftDelaySeconds = 0.25f;
// The live op of the colour chase, under its class name.
constexpr const char* kColorChaseKey = "ColorChase";

// No service, no such live op and an inactive configuration all read as not active.
bool IsColorChaseActive() {
    LiveOpsService* service = LiveOpsService::Instance();
    const LiveOps<>* chase = service ? service->GetLiveOpsByKey(kColorChaseKey) : nullptr;
    return chase && LiveOps<>::IsActiveConfig(chase->BaseConfig());
}

// The level a chakra fill is kept under: the level's start looks it up by the arena level index
// in the arena.
int32_t ChakraFillLevel() { return KArenaData::arenaPlaying ? KArenaData::arenaLevelIndex : KPopupLevelPlay::numberOfLevel; }

// Level and arena flag must both match, because an arena index can equal a map level number: a
// fill for arena index 12 does not charge map level 12.
bool IsChakraCharged(int32_t level, bool arena) {
    for (const LevelDataChakra& fill : KPlayerPrefs::GetChakraChargeStartFill())
        if (fill.Arena == arena && fill.Level == level) return true;
    return false;
}

}  // namespace

void KPopupLevelPlay::RegisterTemplate() { engine::Templates::Register(kTemplate, BuildTemplate); }

void KPopupLevelPlay::OpenWithNextPlayableLevel(bool showNext) {
    auto* popups = Popups();
    if (!popups) return;
    // A master level travels as level, no retry, master flag. Otherwise the level is the score
    // count plus one, capped at the last level: 40 scores of 100 levels open 41, 100 scores open
    // 100. The inner max keeps the result at 1 or more when the level count is 0.
    Parameters params;
    if (KPlayer::IsNextLevelMaster())
        params = {KMetaData::GetMasterLevel(), false, true};
    else
        params = {std::min(KPlayer::GetLevelScoresCount() + 1, std::max(1, KMetaData::GetNumberOfAllLevels()))};
    if (showNext)
        popups->ShowPopupNext(PopupType::PopupLevelPlay, std::move(params), true);
    else
        popups->ShowPopupLater(PopupType::PopupLevelPlay, std::move(params), true);
}

void KPopupLevelPlay::Awake() {
    engine::AnimationEvents::Register(*this, "OnEndAnimation", std::function<void()>([this] { OnEndAnimation(); }));
}

void KPopupLevelPlay::OnEnable() {
    isPopupOnScreen = true;
    auto& bus = CustomEventSystem::Notifier::Instance();
    bus.Subscribe(this, &KPopupLevelPlay::OnPlayButtonPressed);
    bus.Subscribe(this, &KPopupLevelPlay::OnShooterSelected);
    bus.Subscribe(this, &KPopupLevelPlay::OnColorChaseStreak);
    // Plays with the level, master and hard values as they stand at this moment; OnShow restarts
    // the entrance once it has worked out the new ones.
    if (auto* animator = popUpAnimator.get()) animator->Play(EntranceState(), -1, 0);
}

// Mirrors the subscriptions in OnEnable: one added there has to be removed here, or a disabled
// popup would go on receiving messages.
void KPopupLevelPlay::OnDisable() {
    auto& bus = CustomEventSystem::Notifier::Instance();
    bus.Unsubscribe(this, &KPopupLevelPlay::OnPlayButtonPressed);
    bus.Unsubscribe(this, &KPopupLevelPlay::OnShooterSelected);
    bus.Unsubscribe(this, &KPopupLevelPlay::OnColorChaseStreak);
}

// Play pressed through the message bus takes the same path as the button, including the lives
// check and the leaving_ test.
void KPopupLevelPlay::OnPlayButtonPressed(const PlayButtonPressedMessage&) { PlayButtonAction(); }

// Choosing a premium shooter hides the chakra offer, and choosing another brings it back if the
// remaining conditions hold.
void KPopupLevelPlay::OnShooterSelected(const CustomEventSystem::ShooterSelectedMessage& message) {
    CheckChakraAd(message.premium);
}

void KPopupLevelPlay::OnColorChaseStreak(const CustomEventSystem::ColorChaseStreakMessage& message) {
    ShowColorChaseMultiplier(message.WinStreak);
}

// Master and special levels take precedence over hard ones. ExitState makes the same tests in the
// same order, so change both together or a popup could enter with one look and leave with another.
std::string KPopupLevelPlay::EntranceState() const {
    if (_masterLevel || IsSpecialLevel(numberOfLevel)) return "Normal_in_special";
    return isHardLvl ? "Hard_in" : "Normal_in";
}

std::string KPopupLevelPlay::ExitState() const {
    if (_masterLevel || IsSpecialLevel(numberOfLevel)) return "Normal_out_special";
    return isHardLvl ? "Hard_out" : "Normal_out";
}

void KPopupLevelPlay::LevelTypeInfo(LevelType type) {
    // Indexed by the value of LevelType, so the order has to follow that enum. The bound tested
    // below is the number of sprites, which must not exceed these five keys.
    static const char* const keys[] = {"level_description_none", "level_description_destroy_all", "level_description_timed",
                                       "level_description_dragonfly", "level_description_boss"};
    size_t index = static_cast<size_t>(type);
    // A type this popup has no picture for reads as a plain level.
    if (index >= levelTypeSprites.size()) index = 0;
    if (auto* image = levelTypeImage.get()) image->SetSprite(levelTypeSprites[index]);
    if (auto* text = descriptionText.get()) text->SetText(KLocalization::Get(keys[index]));
}

void KPopupLevelPlay::OnShow(const Parameters& params) {
    SetShown(chakraChargedIndicator, false);
    // The flag is settled before anything else reads it. In other scenes, such as the level
    // itself, it keeps its value, so a popup opened over an arena level still counts as arena.
    const std::string scene = KSceneLoading::GetActiveScene();
    if (scene == "SceneArena")
        KArenaData::arenaPlaying = true;
    else if (scene == "SceneMap" || scene == "HomescreenScene")
        KArenaData::arenaPlaying = false;
    if (auto level = LevelParameter(params)) numberOfLevel = *level;
    // Runs without a level parameter too, so a number kept from earlier is also brought into
    // range. The max keeps the upper bound from falling below 1, which std::clamp requires.
    numberOfLevel = std::clamp(numberOfLevel, 1, std::max(1, KMetaData::GetNumberOfAllLevels()));
    // The arena index counts from 0 and the shown number from 1: index 4 is set up as level 5,
    // matching the title below.
    if (auto* boosters = prelevelBoosters.get())
        boosters->SetupPreLevel(KArenaData::arenaPlaying ? KArenaData::arenaLevelIndex + 1 : numberOfLevel);
    if (LevelDownloader* downloader = LevelDownloader::Instance()) downloader->CheckRemoteLevelAndDownload(numberOfLevel);
    // The level's marbles wear the ranking event's charms while the event counts this level.
    if (const auto& event = KPlayer::RankingEvent) event->IsSkinEnabled = event->AreOrnementsActiveForLevel(numberOfLevel);
    // Stays false for callers that pass only the level.
    bool retry = false;
    Extensions::TryGetElementAtIndex(params, 1, retry);
    // Reset first, so that a popup shown again does not keep the master mode of its last showing.
    _masterLevel = false;
    if (params.size() >= 3) Extensions::TryGetElementAtIndex(params, 2, _masterLevel);
    // Overwritten at every showing, so a caller opening a master level has to pass the third
    // parameter each time.
    KMetaData::IsMasterLevel = _masterLevel;
    SetPlayCaption(retry);
    LevelTypeInfo(KMetaData::GetLevelType(numberOfLevel));
    SetButtons();
    // Needs the arena flag and _masterLevel settled above, and must come before the title, the
    // booster and shooter roots and EntranceState, which depend on it.
    isHardLvl = !_masterLevel && !KArenaData::arenaPlaying && KMetaData::IslevelHard(numberOfLevel);
    std::string title;
    if (_masterLevel)
        title = KLocalization::Get("master_level");
    else if (isHardLvl)
        title = KLocalization::Get("level_hard") + " " + std::to_string(numberOfLevel);
    else
        title = KLocalization::Get("pop_level_play_level") + " " +
                std::to_string(KArenaData::arenaPlaying ? KArenaData::arenaLevelIndex + 1 : numberOfLevel);
    if (auto* text = levelNum.get()) text->SetText(title);
    if (auto* boosters = boosterRoot.get()) boosters->SetHard(isHardLvl);
    if (auto* shooters = shooterRoot.get()) shooters->SetHard(isHardLvl);
    ShowLevelPanels();
    if (auto* animator = popUpAnimator.get()) animator->Play(EntranceState(), -1, 0);
    if (!KArenaData::arenaPlaying) CheckPrelevels();
    // Starts as if no premium shooter were chosen; OnShooterSelected repeats the check with the
    // real choice.
    CheckChakraAd(false);
    if (IsColorChaseActive()) CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::PopupLevelPlayOpenedMessage{});
}

// Starts a gift for boosters whose unlock level is exactly this level. Above the highest unlock
// level nothing can match: with unlocks at 10, 15 and 20, level 21 returns at once.
void KPopupLevelPlay::CheckPrelevels() {
    const auto& unlocks = KGameSettings::minLevelsPreLevelBoosters();
    int32_t highest = 0;
    for (const auto& [type, level] : unlocks) highest = std::max(highest, level);
    if (numberOfLevel > highest) return;
    const bool arena = KArenaData::arenaPlaying;
    // One booster already activated for this level and mode stops every gift here, whatever its
    // type.
    for (const PreLevelBoosterActiveData& active : KPlayerPrefs::GetPreLevelBoostersActivated())
        if (active.Level == numberOfLevel && active.Arena == arena) return;
    PreLevelBoosterAddon* boosters = prelevelBoosters.get();
    for (const auto& [type, level] : unlocks) {
        if (level != numberOfLevel) continue;
        // Stays empty when the popup has no booster addon; the gift is still given, and the info
        // popup receives the empty handle.
        engine::Handle<PreLevelBoosterButton> button;
        std::string tutorial;
        switch (type) {
            case PreLevelBoosterType::RainbowRush:
                tutorial = "booster6";
                if (boosters) button = boosters->bomb;
                break;
            case PreLevelBoosterType::MineField:
                tutorial = "booster5";
                if (boosters) button = boosters->mines;
                break;
            case PreLevelBoosterType::ChakraCharge:
                tutorial = "booster4";
                if (boosters) button = boosters->chakra;
                break;
            default:
                // Acts on the loop, not the switch, so a type without a tutorial starts no gift.
                continue;
        }
        StartCoroutine(DelayedGift(std::move(tutorial), type, button));
    }
}

// The name and the handle are taken by value because the coroutine goes on after CheckPrelevels
// has returned; references to its locals would dangle after the wait.
engine::Routine KPopupLevelPlay::DelayedGift(std::string tutorialName, PreLevelBoosterType type,
                                             engine::Handle<PreLevelBoosterButton> button) {
    if (KPlayerPrefs::GetPLBTutorial(tutorialName)) co_return;
    // Marked before the replay test and the wait, so showing the popup again within the 0.25
    // seconds cannot give the booster twice. A replay uses up the mark as well.
    KPlayerPrefs::SetPLBTutorial(tutorialName);
    // Only a player moving on reaches the unlock level for the first time; a replay gets nothing.
    const int32_t scored = KPlayer::GetLevelScoresCount();
    // With 14 levels scored, a current level of 10 is a replay and ends here; with 9 or 10 scored
    // it goes on to the gift.
    if (KMetaData::CurrentLevel() < scored) co_return;
    co_await engine::WaitForSeconds(kGiftDelaySeconds);
    KPlayer::UpdatePlayerBoosters(type, 1, scored, kGiftPlace, false);
    ShowOverTop(PopupType::PopupInfoBoosters, {tutorialName, button});
}

// Works out the whole chakra offer anew from the current state, so it can be called again after
// any change of shooter.
void KPopupLevelPlay::CheckChakraAd(bool premium) {
    const bool arena = KArenaData::arenaPlaying;
    // The arena goes by the player's map progress, the map by the level shown. Both tests are
    // strict: level 30 offers nothing, level 31 can.
    const bool pastTheStart =
        arena ? KPlayer::GetLevelScoresCount() > kChakraAdAfterLevel : numberOfLevel > kChakraAdAfterLevel;
    const bool allowedHere = arena || !KGameSettingsTables::tutorialLevels().contains(numberOfLevel);
    const bool charged = IsChakraCharged(ChakraFillLevel(), arena);
    AdsManager* ads = AdsManager::Instance();
    const bool adReady = ads && ads->IsAdReady<ChakraAd>(true);
    // A charged level shows the offer's root even with no ad ready; a premium shooter hides it in
    // both cases.
    SetShown(chakraAdRoot, pastTheStart && allowedHere && (charged || adReady) && !premium);
    SetShown(chakraChargedIndicator, charged);
    SetShown(chakraAdReadyIndicator, !charged);
    if (auto* button = chakraAdButton.get()) {
        // This method runs again at shooter changes, so old listeners go first; otherwise one tap
        // would ask for several ads.
        button->onClick.RemoveAllListeners();
        // Holds a handle instead of this, in case the popup is gone by then, and tests the charge
        // at tap time, since the ad may have been watched after the listener was added.
        button->onClick.AddListener([self = handle<KPopupLevelPlay>()] {
            KPopupLevelPlay* popup = self.get();
            if (!popup || IsChakraCharged(ChakraFillLevel(), KArenaData::arenaPlaying)) return;
            if (AdsManager* manager = AdsManager::Instance())
                manager->PlayAd<ChakraAd>(PlainPopupPanel::Call(*popup, &KPopupLevelPlay::ChakraAdCallback), true,
                                          "chakra");
        });
    }
}

void KPopupLevelPlay::ChakraAdCallback() {
    const bool arena = KArenaData::arenaPlaying;
    // The stored fills are read, extended and written back as one list, so fills for other levels
    // survive. The new entry uses ChakraFillLevel, the same key that CheckChakraAd looks up.
    std::vector<LevelDataChakra> fills = KPlayerPrefs::GetChakraChargeStartFill();
    fills.push_back({ChakraFillLevel(), arena, 1.0f});
    KPlayerPrefs::SetChakraChargeStartFill(fills);
    SetShown(chakraChargedIndicator, true);
    SetShown(chakraAdReadyIndicator, false);
    if (auto* analytics = KAnalyticsController::Instance()) analytics->EvAdWatched("chakra_fill", 0, "ChakraFill");
}

void KPopupLevelPlay::PreLevelBoostersInfo() {
    FadeGhosts("Out");
    // The toggles go along, so the info popup can hide and show them with itself.
    if (const PreLevelBoosterAddon* addon = prelevelBoosters.get())
        addon->ShowInfo();
    else
        ShowOverTop(PopupType::PopupPreLevelBoostersInfo);
}

void KPopupLevelPlay::FadeGhosts(const std::string& inOut) {
    if (auto* fader = ghostsFader.get()) fader->FadeGhosts(inOut);
}

void KPopupLevelPlay::PlayButtonAction() {
    auto* popups = Popups();
    if (popups) popups->DeactivateAllOtherPopups(PopupType::PopupLevelPlay);
    // Comes before PlayOut sets leaving_, so a player who gains lives from the offer can press
    // play again on this same popup.
    if (KPlayer::GetPlayerLives() <= 0) {
        // This popup stays under the offer.
        if (popups) popups->ShowPopupNow(PopupType::PopupMoreLives, {numberOfLevel}, true);
        return;
    }
    // PlayOut makes this test too, but returning here also keeps a second press from repeating the
    // sounds.
    if (leaving_) return;
    PlayOut(PlainPopupPanel::Call(*this, &KPopupLevelPlay::BtnGoToGameScene));
    PlaySound("Click1");
    PlaySound("PopupClose");
    // Assigned both ways: starting any level other than kTutorialIsOnLevel turns the flag off.
    if (auto* tutorials = TutorialManager::Instance())
        tutorials->TutorialIsOn = numberOfLevel == TutorialManager::kTutorialIsOnLevel;
}

void KPopupLevelPlay::BtnGoToGameScene() {
    // The game's start makes the level current once it is found playable.
    if (!startLevel) KMetaData::CurrentLevel(numberOfLevel);
    KSceneMap::lastPlayedLevel = numberOfLevel;
    if (!KArenaData::arenaPlaying)
        CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::PreLevelLoadMessage(numberOfLevel));
    // The popup closes before the level starts; numberOfLevel is static, so it is still valid
    // afterwards.
    if (auto* popups = Popups(); popups && popups->IsPopupOpened(PopupType::PopupLevelPlay))
        popups->ClosePopupByType(PopupType::PopupLevelPlay);
    // A startLevel callback, when set, replaces the plain scene load and gets the level number
    // directly.
    if (startLevel)
        startLevel(numberOfLevel);
    else
        KSceneLoading::LoadScene(kLevelScene);
}

// In the scenes where levels are chosen only the popup goes away. Anywhere else, closing also
// leaves the scene through LoadMap.
void KPopupLevelPlay::ClosePopup() {
    const std::string scene = KSceneLoading::GetActiveScene();
    if (scene == "SceneMap" || scene == "HomescreenScene" || scene == "SceneArena") {
        PlayOut([self = handle<KPopupLevelPlay>()] {
            // Cleared even if the popup is already gone when the action runs, so the master mode
            // does not outlast a cancelled start.
            KMetaData::IsMasterLevel = false;
            if (KPopupLevelPlay* popup = self.get()) popup->RemoveSelf();
        });
    } else {
        PlayOut(PlainPopupPanel::Call(*this, &KPopupLevelPlay::LoadMap));
    }
    FadeGhosts("Out");
}

void KPopupLevelPlay::LoadMap() {
    // Goes first so that HidePopup in the load callback meets the popup underneath, not this one.
    // It may destroy this object, so the code below uses only statics and locals.
    RemoveSelf();
    const bool arena = KArenaData::arenaPlaying;
    // Opened over a level: leaving it goes back to where levels are chosen, and the popup that
    // opened this one (the level failed popup) goes with the level.
    KSceneLoading::LoadScene(arena ? "SceneArena" : "HomescreenScene", [] {
        if (auto* popups = Popups(); popups && popups->IsAnyPopupOpened()) popups->HidePopup();
    });
    // The interstitial is tied to leaving a map level; the way back to the arena shows none.
    if (!arena)
        if (AdsManager* ads = AdsManager::Instance()) ads->CheckAndPlayAd<InterstitialAd>({}, false, kInterstitialPlace);
}

// A popup the controller does not list as open cannot be closed by type, so its object is
// destroyed directly.
void KPopupLevelPlay::RemoveSelf() {
    if (auto* popups = Popups(); popups && popups->IsPopupOpened(PopupType::PopupLevelPlay))
        popups->ClosePopupByType(PopupType::PopupLevelPlay);
    else
        GameObject::Destroy(&gameObject());
}

void KPopupLevelPlay::PlayOut(std::function<void()> action) {
    // One way out at a time: a second tap during the out state changes nothing.
    if (leaving_) return;
    leaving_ = true;
    // Stored before the animator is touched, because the branch without animation runs it at once.
    bAction = std::move(action);
    // An inactive object would not play the exit state to its end event, so the action then runs
    // without animation.
    if (auto* animator = popUpAnimator.get(); animator && gameObject().activeInHierarchy())
        animator->Play(ExitState(), -1, 0);
    else
        OnEndAnimation();
}

void KPopupLevelPlay::OnEndAnimation() {
    // Moved out and cleared before the call, because the action may destroy this popup; a repeated
    // end event, or one with no exit pending, finds nothing to run.
    auto action = std::move(bAction);
    bAction = nullptr;
    if (action) action();
}
