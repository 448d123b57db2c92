// The map's start sequence: one fixed run of checks, each queueing the popup its feature has to
// announce, so the order below is the order in which the player meets them. Also the rewards
// step, the creation's tribe and garden checks, the chests' countdowns and the developer tools.
#include <algorithm>
#include <any>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "analytics/EvEventStarted.h"
#include "analytics/EvUserState.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "backend/api/KDBWebService.h"
#include "backend/economy/EconomyWrapper.h"
#include "backend/levels/LevelDownloader.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "events/chests/CharmedChest.h"
#include "events/chests/StarChest.h"
#include "events/chests/TreasureChest.h"
#include "events/skins/PlayerSkinData.h"
#include "events/legacy/EventService.h"
#include "events/seasonticket/SeasonalTicket.h"
#include "events/seasonticket/SeasonalTicketPin.h"
#include "events/skins/LioraMakeover.h"
#include "events/razoraviver/WWPin.h"
#include "events/stickers/KStickers.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/Notifier.h"
#include "foundation/PlatformInfo.h"
#include "foundation/RemoteSettingsConfig.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "foundation/messages/FirstEnteredInMapMessage.h"
#include "foundation/messages/SceneMapLoadedMessage.h"
#include "gameplay/KMetaData.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "garden/GardenUnlocker.h"
#include "garden/KGarden.h"
#include "garden/KSceneGarden.h"
#include "garden/PopupGetPotion.h"
#include "integrations/KDeepLinksController.h"
#include "liveops/BirthdayGift.h"
#include "liveops/CollectablesController.h"
#include "liveops/DailyPrizePopup.h"
#include "liveops/KDailyPrize.h"
#include "liveops/LiveOpsService.h"
#include "liveops/SecretSanta.h"
#include "liveops/WomensDayGift.h"
#include "map/hud/KMapButton.h"
#include "map/scene/KSceneMap.h"
#include "map/scene/WelcomeBack.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/KSaveLoad.h"
#include "player/SessionManager.h"
#include "ranking/KArena.h"
#include "ranking/KArenaData.h"
#include "ranking/KReCore.h"
#include "shell/KDebug.h"
#include "shell/dialogues/KDialogueManager.h"
#include "shell/popups/KPopupInfo.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/KScenePlay.h"
#include "shell/ui/KSkin.h"
#include "shop/ShopManager.h"
#include "shop/TreasureMap.h"
#include "shop/offers/SuperSale.h"
#include "social/lives/KPopupFacebookFriends.h"
#include "social/tribes/Tribes.h"

namespace ces = CustomEventSystem;
using engine::GameObject;
using Popups = KSingletonePopupController;
using PopupType = Popups::PopupType;
using DialogueType = KDialogueManager::DialogueType;

namespace {

Popups* Manager() { return Popups::Instance(); }

// Does nothing when no popup controller exists, so the checks can call it without testing first.
// The call order is the queue order; a check that queues two popups relies on that.
void Later(PopupType type, Popups::Parameters params = {}, bool newType = false) {
    if (auto* popups = Manager()) popups->ShowPopupLater(type, std::move(params), newType);
}

void Now(PopupType type, Popups::Parameters params = {}, bool newType = false) {
    if (auto* popups = Manager()) popups->ShowPopupNow(type, std::move(params), newType);
}

// Number of levels with a score, the measure of progress behind the thresholds in this code. The
// comparisons mix > and >=, so a limit of 10 may need either 10 or 11 scored levels; look at the
// operator before moving one.
int32_t ScoredCount() { return KPlayer::GetLevelScoresCount(); }

bool OnWeb() { return PlatformInfo::IsFbPlatform(); }

}  // namespace

// ---- The start sequence -------------------------------------------------------------------------

void KSceneMap::StartSequence() {
    WelcomeBack::CheckWelcomeBack();
    EventService::Instance().UpdateEvents();
    // The handler only raises lastLevelCompleted. CheckPopupOpening reads and lowers the flag, so
    // a message that arrives after that check has run is announced the next time the check runs.
    ces::Notifier::Instance().Subscribe(this, &KSceneMap::OnLastLevelCompleted);
    // Both landscape directions are acceptable. A device already held in LandscapeRight is left
    // alone, and any other orientation is turned to LandscapeLeft.
    if (forceOrientationFlag && engine::Screen::orientation() != engine::ScreenOrientation::LandscapeRight)
        engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    if (auto* liveOps = LiveOpsService::Instance()) liveOps->CheckLegacyLiveOpsActivation();
    // With the dialogue test on, dialogue 1 replaces the whole rewards step, so no stars, potions
    // or chest rewards are processed on this entry.
    if (KGameSettings::dialogTest) {
        if (auto* dialogues = KDialogueManager::Instance()) dialogues->StartDialogue(1, DialogueType::StartMapDialogue);
    } else {
        // Runs as a coroutine because it may have to wait for the player to close a popup. The
        // rest of this sequence does not wait for it, so nothing below may assume that the rewards
        // are settled.
        StartCoroutine(RewardsStep());
    }
    SetButtons();

    TreasureChest& treasure = TreasureChest::Instance();
    // Both the event data and its workingData must exist, and the player must have reached the
    // event's minimum level; at exactly the minimum the event already counts.
    if (auto data = treasure.GetEventData(); data && data->workingData && ScoredCount() >= treasure.GetMinlevel()) {
        treasure.ShowPopupForTheFirstTime();
        // Must come before CheckPopupOpening, which hands listOfTCInMap to the splash popup. This
        // call is what fills that list with the chests hung on the pins.
        ShowTresureChestsIfActive();
    }

    if (!OnWeb()) {
        const int32_t scored = ScoredCount();
        // The comparisons are strict: Secret Santa needs 11 scored levels, the other two gifts
        // need 2. The count is read once so that all three decide on the same number.
        if (scored > 10) CollectablesController::CheckGift<SecretSanta>(true);
        if (scored > 1) CollectablesController::CheckGift<BirthdayGift>(true);
        if (scored > 1) CollectablesController::CheckGift<WomensDayGift>(true);
    }

    CheckGoldVaultPopup();
    CheckStarChestEvent();
    CheckCharmedChestEvent();
    CheckRankingEventPopups();
    SpellChaseEventPopups();
    CheckKumbaCrossPromo();
    CheckReOffer();
    if (!OnWeb()) CheckTreasureMap();
    EventService::Instance().PlayPopups();
    CheckMakeoverPurchase();
    CheckTribes();
    CheckShooters();
    CheckPopupOpening();
    KDeepLinksController::CheckDeepLinkPopups();
    CheckDeepLinkPopupsLegacy();
    if (KQuestsSidebar* bar = sideBar.get()) bar->Init();
    ToggleEnterNameIndicator();

    auto& bus = ces::Notifier::Instance();
    // The flag is false until the first entry has been reported, and is raised right after. The
    // message therefore goes out once for as long as the flag keeps its value.
    if (!firstEnterInMap) bus.Notify(ces::FirstEnteredInMapMessage{});
    firstEnterInMap = true;

    if (auto* audio = KSingletoneAudioController::Instance()) audio->StopAllSoundLoops();
    SetSnapToAvatar();
    if (engine::RectTransform* content = backgroundRect.get()) content->transform().SetLocalScale({0.8f, 0.8f, 1});
    SetMapSwitchButtonsPosition();

    // Whichever of the title, map and home screen comes first in a launch reports the start.
    if (!KScenePlay::firstGameEnter) {
        if (auto* audio = KSingletoneAudioController::Instance()) audio->SetMusic(false);
        if (auto* hub = KAnalyticsController::Instance()) hub->EvStartApp();
        KScenePlay::firstGameEnter = true;
    }
    if (LevelDownloader* downloader = LevelDownloader::Instance()) downloader->CheckCurrentRemoteChapterAndDownload();
    if (auto* liveOps = LiveOpsService::Instance()) {
        liveOps->CheckPlayPopup();
        // Both generators hang markers on the pins in buttonsMap, so the map's buttons have to
        // exist by this point.
        if (liveOps->seasonalTicket && liveOps->seasonalTicket->isActive) GenerateSeasonalTicketButtons();
        GenerateWWPins();
    }
    // Sent after the pins are dressed and the start popups queued, so a listener finds the map in
    // its finished state. Tribe events are subscribed only afterwards.
    bus.Notify(ces::SceneMapLoadedMessage(countOfMapOpened));
    SubscribeTribeEvents();
    CheckRemoteSettingsConfig();
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance()) {
        pipeline->CheckInitialisationFromMap();
        pipeline->LogEvent(FHAnalytics::EvUserState(pipeline->GetGroupId("", -1), "Login"));
    }
}

void KSceneMap::CheckRemoteSettingsConfig() { RemoteSettingsConfig::CheckRemoteConfigFromMap(); }

void KSceneMap::OnLastLevelCompleted(const ces::LastLevelCompletedMessage&) { SetLastLevelCompleted(); }

void KSceneMap::SetLastLevelCompleted() { lastLevelCompleted = true; }

// ---- Rewards ------------------------------------------------------------------------------------

engine::Routine KSceneMap::RewardsStep() {
    if (showGardenButtonInfo) {
        // Told once: the flag would bring the note back on every later entry.
        showGardenButtonInfo = false;
        Now(PopupType::PopupVaduNotification, {KLocalization::Get("garden_unlocked_info_text2"), false});
    }
    // A map part without a start dialogue lowers the request here, so the end of this routine
    // neither tries to start one nor carries the request over to another part.
    if (!KDialogueManager::CheckData(currentMapPart, DialogueType::StartMapDialogue)) KPlayer::showDialogueStart = false;
    // CheckRewards raises isInCheckRewards and lowers it only when it runs to its end. If it stops
    // early for the potion, the loop below polls once per frame until a later call finishes, which
    // keeps the start dialogue behind the potion popup.
    CheckRewards();
    while (isInCheckRewards) co_await engine::NextFrame();
    if (KPlayer::showDialogueStart) {
        if (auto* dialogues = KDialogueManager::Instance())
            dialogues->StartDialogue(currentMapPart, DialogueType::StartMapDialogue);
        // Recorded for the first map part only; dialogues of later parts leave the flag as it is.
        if (currentMapPart == 1) alreadyShowedFirstDialogueEver = true;
        KPlayer::showDialogueStart = false;
    }
}

// True once, for a player near the garden's unlocking who has just filled the first bar of 15 and
// built no path. The window of 15 to 17 allows for a level that jumps past 15: from 14 stars, a
// gain of three lands on 17 and still counts, while 18 does not.
bool KSceneMap::FirstTime15Stars() {
    const int32_t stars = KPlayer::starsCollected;
    // A garden without a "path" element has built nothing yet.
    int32_t pathLevel = 0;
    if (auto path = KPlayer::garden.gardenElements.find("path"); path != KPlayer::garden.gardenElements.end())
        pathLevel = path->second.level;
    return ScoredCount() <= GardenUnlocker::FifteenLevelsAfterGardenUnlocked() && stars >= 15 && stars <= 17 &&
           pathLevel == 0 && !KSceneGarden::isFirstStarsCollected;
}

// Settles the star bar first, then potion, chest map and quests in that order. A potion ends the
// run early with isInCheckRewards still raised, so the method must be called again to reach the
// later steps. Each reward's flag is lowered as it is handled, which lets the second call move on
// instead of repeating it.
void KSceneMap::CheckRewards() {
    isInCheckRewards = true;
    firstTime15Stars = FirstTime15Stars();
    // The bar wraps at 15: 37 stars show as 7/15. When a potion is due the remainder would
    // mislead, since 30 stars would give 0/15, so the full 15/15 is shown until the potion has
    // been handled.
    const int32_t shown = firstTime15Stars || givePotion ? 15 : KPlayer::starsCollected % 15;
    gardenStarsIcontext = std::to_string(shown) + "/15";
    gardenStarsIconBar = static_cast<float>(shown) / 15.f;
    if (avatarAnimating) {
        // The flying star brings the new value when it lands.
        const int32_t before = KPlayer::prevStarsCollected;
        if (engine::Text* text = gardenStarsText.get()) text->SetText(std::to_string(before) + "/15");
        if (engine::Image* fill = gardenBarFill.get()) fill->SetFillAmount(static_cast<float>(before) / 15.f);
    } else {
        UpdateGardenIcon();
    }
    // Written only after the animated branch above has read the old value. Moving it up would make
    // the bar show its new state before the star lands.
    KPlayer::prevStarsCollected = shown;

    if (givePotion || firstTime15Stars) {
        if (firstTime15Stars) {
            KGameSettings::addedPotions = 1000;
            // Makes FirstTime15Stars return false from now on. Without it, the repeated call would
            // enter this branch again and the rewards step would never get past its wait.
            KSceneGarden::isFirstStarsCollected = true;
        } else {
            KPlayer::AddPlayerPotions();
            Later(PopupType::PopupGetPotion, {PopupGetPotion::CauseOfOpening::STARS});
        }
        // Lowered in both cases, so a potion due at the same moment as the first 15 stars does not
        // bring the next call back here.
        givePotion = false;
        // The potion popup's close runs this again and lets the rewards step go on.
        return;
    }
    if (chestMapOpening) {
        // The next level to play, capped at the last one that exists: with 120 levels all scored,
        // this gives 120 and not 121.
        const int32_t level = std::min(ScoredCount() + 1, KMetaData::GetNumberOfAllLevels());
        // The current level is set before either popup is queued, so it already matches the level
        // number passed to them.
        KMetaData::CurrentLevel(level);
        Later(PopupType::PopupChestMap, {chestMapReward, level});
        // On level 4 the chest's own tutorial leads on to the level.
        if (level != 4) Later(PopupType::PopupLevelPlay, {level}, true);
        chestMapOpening = false;
    }
    // The flag stays raised while the player has no quests, so the popup is put off until a later
    // run finds some, not dropped.
    if (openAutomaticQuestPopup && KPlayer::quests && !KPlayer::quests->empty()) {
        Later(PopupType::PopupQuests);
        openAutomaticQuestPopup = false;
    }
    isInCheckRewards = false;
}

// ---- Creation checks ----------------------------------------------------------------------------

void KSceneMap::CheckTribeLives() {
    if (!KGameSettings::tribesEnabled || OnWeb()) return;
    if (auto* backend = KDBWebService::Instance()) backend->GetTribeLives();
    SessionManager* sessions = SessionManager::Instance();
    const int32_t today = sessions ? sessions->SessionsToday() : 0;
    // Compares with the session number stored at the last offer: with 2 stored, session 2 stays
    // quiet, while session 3 offers again and stores 3. Without a session manager the number is 0.
    if (KPlayer::GetPlayerLives() <= 1 && !Tribes::Instance().MyTribe && today != KPlayerPrefs::GetTribeMoreLivesSession()) {
        KPlayerPrefs::SetTribeMoreLivesSession(today);
        Later(PopupType::PopupTribeMoreLives);
    }
}

void KSceneMap::CheckGardenAvailable() {
    // One finished garden upgrade proves that the player has found the garden, so the hint is no
    // longer needed. Debug mode and the editor skip it too.
    if (KDebug::isKumbaDebugActive || PlatformInfo::IsEditor() || KPlayer::garden.totalUpgrades > 0) return;
    if (ScoredCount() >= GardenUnlocker::GardenUnlockLevelIndex() && !playGardenAvailableAnimation)
        Now(PopupType::PopupVaduNotification, {KLocalization::Get("garden_available_info_text"), true});
}

void KSceneMap::ShowCompletedGardenUpgradesFlag() {
    // An end date still ahead, or equal to the present moment, leaves the badge untouched. This
    // method only switches the badge on; it never hides it.
    if (KGarden::GetUpgradeEndDate() >= TimeProvider::Current().Now()) return;
    if (GameObject* badge = completedGardenUpgradesIndicator.get()) badge->SetActive(true);
    if (engine::Text* text = completedGardenUpgradesText.get()) text->SetText("1");
}

// ---- Gold vault, chests, ranking event, stickers, promo ---------------------------------------------

namespace {

// The failed path of a star or charmed chest: its popup, the reset and the sidebar entry off.
template <class Chest>
void ChestFailed(Chest& chest, PopupType failed, KQuestsSidebar* bar, void (KQuestsSidebar::*disable)()) {
    // The popup is queued before the reset wipes the event. The sidebar method comes in as a
    // member pointer so that both chest types share this path, and a map without a sidebar simply
    // skips that step.
    Later(failed);
    chest.ResetEvent();
    if (bar) (bar->*disable)();
}

// Polls twice a second and fetches the event data afresh each round, so a reset or a moved end
// time takes effect within half a second. It holds the map by handle, because the scene may be
// gone by the time the event ends. In that case nothing is announced or reset here, and the check
// on the next map entry does it instead.
template <class Chest>
engine::Routine ChestCountdown(engine::Handle<KSceneMap> map, Chest& chest, PopupType failed,
                               void (KQuestsSidebar::*disable)(), engine::RoutineHandle KSceneMap::*handle) {
    for (;;) {
        auto data = chest.GetEventData();
        // Stops quietly when the event has been reset, for example after its reward, or when it is
        // a user journey, which this countdown does not expire.
        if (!data || data->isUserJourney) co_return;
        if (data->endTime <= TimeProvider::Current().Now()) {
            KSceneMap* owner = map.get();
            // An event whose splash the player never saw ends in silence: no failure popup, no
            // reset.
            if (owner && Chest::IsSplashPopupShown(data)) {
                ChestFailed(chest, failed, owner->sideBar.get(), disable);
                // Clears the map's record of this routine, so that a following event can start a
                // countdown of its own.
                owner->*handle = {};
            }
            co_return;
        }
        co_await engine::WaitForSeconds(0.5f);
    }
}

}  // namespace

void KSceneMap::CheckStarChestEvent() {
    StarChest& chest = StarChest::Instance();
    currentSCData = chest.GetEventData();
    if (!currentSCData) return;
    const bool active = chest.IsActive();
    const bool shown = StarChest::IsSplashPopupShown(currentSCData);
    // A goal already met takes precedence over the countdown: with 20 of 20 stars the reward is
    // queued and the method returns before starting a routine that would later call the event
    // failed.
    if (active && shown && currentSCData->starsCollected >= currentSCData->numberOfStarsNeeded) {
        Later(PopupType::PopupStarChestReward);
        return;
    }
    if (active) {
        if (!shown) chest.ShowSplashPopup();
        // One countdown per chest. A second one running beside it could announce the same failure
        // again.
        if (!activeStarChestCoroutine.IsRunning())
            activeStarChestCoroutine =
                StartCoroutine(ChestCountdown(handle<KSceneMap>(), chest, PopupType::PopupStarChestFailed,
                                              &KQuestsSidebar::DisableStarChestButton, &KSceneMap::activeStarChestCoroutine));
    } else if (shown) {
        // The event ran out while no countdown was there to see it, for instance between two
        // visits to the map, so the failure is announced on entry.
        ChestFailed(chest, PopupType::PopupStarChestFailed, sideBar.get(), &KQuestsSidebar::DisableStarChestButton);
    }
}

// Follows the star chest's scheme with passed levels in place of stars. One difference matters: a
// reached goal also removes the sidebar button at once.
void KSceneMap::CheckCharmedChestEvent() {
    CharmedChest& chest = CharmedChest::Instance();
    currentCCData = chest.GetEventData();
    if (!currentCCData) return;
    const bool active = chest.IsActive(currentCCData);
    const bool shown = CharmedChest::IsSplashPopupShown(currentCCData);
    if (active && shown && currentCCData->levelsPassed >= currentCCData->numberOfPassedLevelsNeeded) {
        Later(PopupType::PopupCharmedChestReward);
        if (KQuestsSidebar* bar = sideBar.get()) bar->DisableCharmedChestButton();
        return;
    }
    if (active) {
        if (!shown) chest.ShowSplashPopup();
        if (!activeCharmedChestCoroutine.IsRunning())
            activeCharmedChestCoroutine = StartCoroutine(
                ChestCountdown(handle<KSceneMap>(), chest, PopupType::PopupCharmedChestFailed,
                               &KQuestsSidebar::DisableCharmedChestButton, &KSceneMap::activeCharmedChestCoroutine));
    } else if (shown) {
        ChestFailed(chest, PopupType::PopupCharmedChestFailed, sideBar.get(), &KQuestsSidebar::DisableCharmedChestButton);
    }
}

// Catches an event that began while the app was in the background. It handles the splash and the
// countdown only; rewards and failures found at this moment are left to the running countdown or
// to the next map entry.
void KSceneMap::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) return;
    if (KPlayer::quests) ShowCompletedQuestFlag();
    if (!currentSCData) currentSCData = StarChest::Instance().GetEventData();
    if (!currentCCData) currentCCData = CharmedChest::Instance().GetEventData();
    StarChest& star = StarChest::Instance();
    // The splash test reads fresh event data, not the copy kept in currentSCData, which is filled
    // here only when empty and may be older.
    if (currentSCData && star.IsActive() && !StarChest::IsSplashPopupShown(star.GetEventData())) {
        star.ShowSplashPopup();
        if (!activeStarChestCoroutine.IsRunning())
            activeStarChestCoroutine =
                StartCoroutine(ChestCountdown(handle<KSceneMap>(), star, PopupType::PopupStarChestFailed,
                                              &KQuestsSidebar::DisableStarChestButton, &KSceneMap::activeStarChestCoroutine));
    }
    CharmedChest& charmed = CharmedChest::Instance();
    if (currentCCData && charmed.IsActive() && !CharmedChest::IsSplashPopupShown(charmed.GetEventData())) {
        charmed.ShowSplashPopup();
        if (!activeCharmedChestCoroutine.IsRunning())
            activeCharmedChestCoroutine = StartCoroutine(
                ChestCountdown(handle<KSceneMap>(), charmed, PopupType::PopupCharmedChestFailed,
                               &KQuestsSidebar::DisableCharmedChestButton, &KSceneMap::activeCharmedChestCoroutine));
    }
}

void KSceneMap::CheckRankingEventPopups() {
    if (const auto& event = KPlayer::RankingEvent) {
        // The state is brought up to date before the popups are chosen from it, and the booster
        // core follows after both.
        event->UpdateState(false, -1, -1);
        event->ShowPopups();
        event->reJcDoubleBoosterCore.SceneMapStart();
        event->reJcDoubleBoosterCore.UpdateStateOnSceneMap();
    }
    // Outside the block on purpose: the button is also refreshed when there is no ranking event,
    // so it does not keep showing one that is over.
    if (KReButton* button = ReButton.get()) button->UpdateState();
}

// The starting popup is guarded by a stored preference and appears once. The second check works
// independently of it, and its offer follows only when one of the sticker groups has just been
// finished.
void KSceneMap::SpellChaseEventPopups() {
    using State = KStickers::State;
    const State state = KStickers::StickersState();
    if (state == State::Collecting && !KPlayerPrefs::SpellChaseStartingPopupShown()) {
        Later(PopupType::PopupStickersCollecting);
        KPlayerPrefs::SpellChaseStartingPopupShown(true);
    }
    if (KPlayerPrefs::ShouldShowStickerCollectingPopup()) {
        Later(PopupType::PopupStickersCollecting, {true});
        if (state == State::FinishedFirstGroup || state == State::FinishedSecondGroup)
            Later(PopupType::PopupStickersOffer);
    }
}

// Not a pure query: a true answer also restarts the waiting time, so call it only when the promo
// will really be shown. Both limits are strict. With a start level of 20 and 3 days, the player
// needs 21 scored levels and more than 72 hours since the last promo.
bool KSceneMap::ShouldShowKumbaPromo() {
    if (!KGameSettings::KumbaPromoStartupActive) return false;
    const engine::DateTime now = TimeProvider::Current().UtcNow();
    if (ScoredCount() > KGameSettings::KumbaPromoStartLevel &&
        KPlayerPrefs::GetKumbaPromoTimer().AddDays(KGameSettings::KumbaPromoStartupDays) < now) {
        KPlayerPrefs::SetKumbaPromoTimer(now);
        return true;
    }
    return false;
}

void KSceneMap::CheckKumbaCrossPromo() {
    if (ShouldShowKumbaPromo()) Later(PopupType::PopupCrosspromotion);
}

void KSceneMap::CheckReOffer() {
    const auto& event = KPlayer::RankingEvent;
    if (!event) return;
    PopupType offer = PopupType::None;
    // ShouldShowOffer fills in the popup type through its argument, so offer is used only after it
    // has returned true.
    if (event->ShouldShowOffer(offer)) Later(offer);
}

void KSceneMap::CheckTreasureMap() {
    if (!TreasureMap::IsTreasureMapEnabled()) return;
    TreasureMap& map = TreasureMap::Instance();
    // A player who has not bought the map gets at most the offer, and the method ends there. The
    // reward check below concerns an active subscription.
    if (!map.IsPurchased() && TreasureMap::IsReadyToShowOffer()) {
        TreasureMap::CheckOfferOncePerDay();
        return;
    }
    TreasureMapChapter chapter;
    // The chapter is an output of the search and is valid only when the search succeeds; the
    // condition keeps the popup from receiving an unset one.
    if (map.Subscription.IsActive() && map.Subscription.FindUncollectedReward(chapter))
        Later(PopupType::PopupTreasureMapChapters, {chapter});
}

void KSceneMap::CheckMakeoverPurchase() {
    // The live-ops service's own copy: a stored copy changed here would be overwritten by it.
    LiveOpsService* liveOps = LiveOpsService::Instance();
    LioraMakeover* makeover = liveOps ? liveOps->LioraMakeover_.get() : nullptr;
    // The order of the tests matters: the active status is updated even for a makeover already
    // initialised on the map, because that test comes last.
    if (!makeover || !makeover->UpdateAndCheckActiveStatus() || makeover->IsInitializedOnMap) return;
    // A player who already owns the complete set has nothing left to buy from this offer.
    if (PlayerSkinData::IsSkinSetComplete(makeover->SkinOffer)) return;
    Later(PopupType::PopupMakeoverPurchase, {makeover->SkinOffer});
}

// Switches the button's parent object, so whatever surrounds the button goes with it. It sets the
// state both ways, which also brings the entry back when tribes are turned on again.
void KSceneMap::CheckTribes() {
    engine::Button* button = tribesButton.get();
    GameObject* entry = button ? button->gameObject().parent() : nullptr;
    if (!entry) return;
    entry->SetActive(!OnWeb() && KGameSettings::tribesEnabled);
}

void KSceneMap::CheckShooters() { ShooterManager::Instance().ShowShopSpotlightIfDue(buyShootersShop); }

// ---- Special events, daily prize, arena, treasure splash, master level, friends -------------------

void KSceneMap::CheckSpecialEvents() {
    if (ScoredCount() < 2) return;
    // The gift's data travels in the popup's parameters and the stored key is deleted straight
    // away, so the next map entry does not hand it out a second time.
    if (auto gift = KPlayerPrefs::GetPlayerGiftData()) {
        Later(PopupType::PopupDeepLinkReward, {gift->Rewards, true, *gift});
        KPlayerPrefs::DeleteKey(KPlayerPrefs::PLAYERGIFT);
    }
    if (auto* backend = KDBWebService::Instance()) backend->SetWelcomeBackLastTimePlayed();
}

void KSceneMap::CheckDailyPrize() {
    if (ScoredCount() < 6) return;
    // Loaded before rewardData is read for the popup. A day of 0 or less means there is nothing to
    // give; below six scored levels the prize is not even loaded.
    const int32_t day = KDailyPrize::LoadDailyPrize();
    if (day > 0) Later(PopupType::DailyPrizePopup, {DailyPrizePopup::PopupData{day, KDailyPrize::rewardData}}, true);
}

// Queues the gift, daily prize, arena, treasure splash, master level and friend requests in that
// order. The one-shot flags for the last two are lowered here, once their popup is in the queue.
void KSceneMap::CheckPopupOpening() {
    CheckSpecialEvents();
    CheckDailyPrize();

    if (ScoredCount() >= KArena::GetArenaMinLevel()) {
        using State = KArena::ArenaState;
        const std::optional<KArenaData> arena = KArenaData::GetArenaDataFromDevice();
        const State state = KArena::GetArenaState(arena);
        auto* analytics = KAnalyticsController::Instance();
        // A newly loaded arena is announced only while the first-time preference is unset. This
        // method reads that preference but does not write it.
        if (arena && state == State::LOADEDFROMWEB && !KPlayerPrefs::GetArenaPopupFirstTime()) {
            auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
            // Captures the arena by reference and dereferences it without a test, so it may be
            // called only inside this branch, where the arena is known to exist.
            auto logStarted = [&](const char* name) {
                if (pipeline)
                    pipeline->LogEvent(FHAnalytics::EvEventStarted("Arena", name, arena->version, 0, arena->isUserJourney,
                                                                   "", pipeline->GetGroupId("", -1)));
            };
            if (arena->IsMarbleChallenge()) {
                Later(PopupType::PopupMarbleChallenge);
                logStarted("MarbleChallenge");
            } else {
                logStarted("DeviRoVozuvirorid");
                Later(PopupType::PopupArena);
            }
            if (analytics) analytics->EvArenaStarted(arena->version);
        } else if (arena && (state == State::WIN || state == State::LOSS)) {
            // A finished arena has no once-only guard here: its popup is queued on each entry for
            // as long as the stored state remains WIN or LOSS. A marble challenge has separate
            // popups for the two results, while the ordinary arena uses one for both.
            if (arena->IsMarbleChallenge())
                Later(state == State::WIN ? PopupType::PopupMarbleChallengeComplete : PopupType::PopupMarbleChallengeOver);
            else
                Later(PopupType::PopupArena);
            if (analytics) analytics->EvArenaStarted(arena->version);
        }
    }

    if (TreasureChest::Instance().showFlag) {
        if (auto* analytics = KAnalyticsController::Instance()) analytics->EvTresureChestsStart();
        // The splash gets the handles of the chests on the pins. ShowTresureChestsIfActive leaves
        // those chests hidden while showFlag is up.
        Later(PopupType::PopupTresureChestsSplash, {listOfTCInMap});
    }

    if (lastLevelCompleted) {
        Later(PopupType::PopupMasterLevelInfo, {}, true);
        const LiveOpsService* liveOps = LiveOpsService::Instance();
        if (liveOps && liveOps->seasonalTicket && liveOps->seasonalTicket->CanPlayerProgress())
            Later(PopupType::PopupSeasonalTicketPlayableLevels);
        lastLevelCompleted = false;
    }

    if (KPopupFacebookFriends::ShouldShowAnswerRequests) {
        Later(PopupType::PopupFacebookFriends, {KPopupFacebookFriends::State::AnswerAsks}, true);
        KPopupFacebookFriends::ShouldShowAnswerRequests = false;
    }
}

// Handles at most one pending link per call and returns true if it found one. Other raised flags
// stay up for a later call, so the order of the tests is their priority. Each flag is lowered
// before its action, which stops the link from firing again on the next map entry.
bool KSceneMap::CheckDeepLinkPopupsLegacy() {
    using Links = KDeepLinksController;
    if (Links::LinkPartShopShow) {
        Links::LinkPartShopShow = false;
        ShopManager::OpenShop({std::string("DeepLink")}, true, false, true);
        return true;
    }
    if (Links::LinkPartLeaderboardShow) {
        Links::LinkPartLeaderboardShow = false;
        return true;
    }
    if (Links::LinkPartSuperSaleShow) {
        Links::LinkPartSuperSaleShow = false;
        const LiveOpsService* liveOps = LiveOpsService::Instance();
        // The link counts as handled even when no such sale is running; the popup is then left out
        // and the flag is not kept for a later sale.
        if (liveOps && liveOps->GetOffer<SuperSale>()) Later(PopupType::PopupSuperSale2, {}, true);
        return true;
    }
    // Only the values 2 and 3 lead to a message, 2 for a gift already claimed and 3 for none left.
    // Any other value is neither shown nor reset.
    if (Links::LinkPartInfoPopupShow == 2 || Links::LinkPartInfoPopupShow == 3) {
        const char* text = Links::LinkPartInfoPopupShow == 2 ? "already_claimed" : "no_more_gifts";
        Links::LinkPartInfoPopupShow = 0;
        Later(PopupType::PopupInfo, {KLocalization::Get("oops"), KLocalization::Get(text), KPopupInfo::InfoType::BAD},
              true);
        return true;
    }
    if (Links::RewardPopupShow) {
        Links::RewardPopupShow = false;
        Later(PopupType::PopupDeepLinkReward, {Links::listOfRewards, true, std::string("supportPlayerEditor"), 1});
        return true;
    }
    return false;
}

// ---- Treasure chests on the pins ----------------------------------------------------------------

void KSceneMap::ShowTresureChestsIfActive() {
    TreasureChest& event = TreasureChest::Instance();
    std::optional<TCData> data = event.GetEventData();
    if (!data || !data->workingData || data->chests.empty()) return;
    const TCWorkingData& window = *data->workingData;
    const engine::DateTime now = TimeProvider::Current().Now();
    if (window.beginning > now || window.time <= 0) return;
    // The fixed end date does not apply to a user journey, which continues past this point
    // whatever the date says.
    if (!window.isUserJourney && window.end < now) {
        if (window.version >= 1) Later(PopupType::PopupTresureChests, {TCOpenedFrom::afterFailed});
        return;
    }
    const int32_t scored = ScoredCount();
    int32_t highest = data->chests.front().levelsPassRequired;
    for (const TCReward& chest : data->chests) highest = std::max(highest, chest.levelsPassRequired);
    // Strictly less, so the final chest can still be announced. If it requires 40 levels, a player
    // with 40 goes on to the reward below, and the event is reset only at 41.
    if (highest < scored) {
        event.ResetEvent();
        return;
    }
    if (highest < 1) return;

    listOfTCInMap.clear();
    std::optional<KSkin> skin = KPlayer::GetSkin(KSkinEvent::TreasureChests);
    const size_t count = data->chests.size();
    for (size_t i = 0; i < count; ++i) {
        const int32_t number = static_cast<int32_t>(i) + 1;
        const int32_t required = data->chests[i].levelsPassRequired;
        // The chest hangs on the level after the required one: 12 levels passed puts it on pin 13.
        // The absolute value keeps a negative requirement on a real pin, so -12 also lands on 13.
        const int32_t level = std::abs(required) + 1;
        auto pinIt = buttonsMap.find(level);
        KMapButton* pin = pinIt != buttonsMap.end() ? pinIt->second.get() : nullptr;
        if (!pin) continue;
        // The first chest is wood, the last gold and those between metal, so four chests give
        // wood, metal, metal, gold. The first test wins, which makes a lone chest wood.
        const char* key = number == 1 ? "WoodChest" : i + 1 == count ? "GoldChest" : "MetalChest";
        const std::string name = skin ? skin->GetTemplate(key) : std::string();
        GameObject* chest = name.empty() ? nullptr : engine::Templates::Instantiate(name, &pin->gameObject());
        if (!chest) {
            engine::Log::Error(std::string("SceneMap: the treasure chest skin has no template '") + key + "'");
            continue;
        }
        // With pins numbered from 1 without gaps, the count equals the level only on the map's
        // last pin. That chest gets a canvas with its own sorting order, so its drawing order no
        // longer follows its parent.
        if (static_cast<int32_t>(buttonsMap.size()) == level) {
            auto* canvas = chest->GetComponent<engine::Canvas>();
            if (!canvas) canvas = chest->AddComponent<engine::Canvas>();
            canvas->SetOverrideSorting(true);
            canvas->SetSortingOrder(5);
        }
        engine::Vector3 at = chest->transform().localPosition();
        at.z = -3;
        chest->transform().SetLocalPosition(at);
        // Strictly less again: with 12 levels scored, a chest requiring 12 still idles while its
        // reward popup waits in the queue, and at 13 it is shown open.
        if (auto* animator = chest->GetComponent<engine::Animator>())
            animator->Play(required < scored ? "ChestOpen" : "ChestIdle", -1, 0);
        listOfTCInMap[number] = chest->handle();
        chest->SetActive(!event.showFlag);
    }

    const int32_t minLevel = event.GetMinlevel();
    // Looks for a chest above the event's minimum level and within reach. With a minimum of 10 and
    // 20 scored, a requirement of 15 counts, while 10 and 25 do not.
    const bool reached = std::any_of(data->chests.begin(), data->chests.end(), [&](const TCReward& chest) {
        return chest.levelsPassRequired > minLevel && chest.levelsPassRequired <= scored;
    });
    if (reached) {
        // The reward is queued ahead of the event's own popup, so the player collects first and
        // then sees the remaining chests or the hidden-timer version.
        Later(PopupType::PopupTresureChestsReward);
        Later(window.isUserJourney ? PopupType::PopupTresureChestsHiddenTimer : PopupType::PopupTresureChests,
              {TCOpenedFrom::afterFinishedTC});
    }
}

// Fixes the end time once, before the loop, and does not reread the event. With showflag set, the
// full duration in minutes counts from now, otherwise the stored end applies. The text is fetched
// through its handle on each round, since the label may disappear during a wait.
engine::Routine KSceneMap::CountTresureChestsTime(bool showflag) {
    std::optional<TCData> data = TreasureChest::Instance().GetEventData();
    if (!data || !data->workingData) co_return;
    const engine::DateTime end = showflag ? TimeProvider::Current().Now().AddMinutes(data->workingData->time)
                                          : data->workingData->end;
    using Format = TimeConverter::ShortDateFormats;
    for (;;) {
        const engine::TimeSpan left = end - TimeProvider::Current().Now();
        if (left <= engine::TimeSpan::Zero) break;
        if (engine::Text* text = TresureChestsTimeText.get())
            text->SetText(TimeConverter::FormatTime10(static_cast<int32_t>(left.TotalSeconds()), Format::ShowSecondsOnlyWhenMinutes));
        co_await engine::WaitForSeconds(0.5f);
    }
    // The loop stops without writing zero, so the last text would otherwise stay at whatever was
    // left up to half a second earlier.
    if (engine::Text* text = TresureChestsTimeText.get())
        text->SetText(TimeConverter::FormatTime10(0, Format::ShowSecondsOnlyWhenMinutes));
    if (GameObject* root = TresureChestsGO.get()) root->SetActive(false);
    for (auto& [number, chest] : listOfTCInMap)
        if (GameObject* object = chest.get()) object->SetActive(false);
}

// ---- Seasonal ticket pins -----------------------------------------------------------------------

void KSceneMap::GenerateSeasonalTicketButtons() {
    const LiveOpsService* liveOps = LiveOpsService::Instance();
    if (!liveOps || !liveOps->seasonalTicket || !SeasonalTicket::seasonalTicketData) return;
    const SeasonalTicketLevelData& levels = SeasonalTicket::seasonalTicketData->levelData;
    // Rejects an unset or reversed range. A first level equal to the last is valid and marks a
    // single pin.
    if (levels.firstLevel <= 0 || levels.lastLevel < levels.firstLevel) return;
    std::optional<KSkin> skin = KPlayer::GetSkin(KSkinEvent::SeasonalTicket);
    const std::string name = skin ? skin->GetTemplate("pin") : std::string();
    if (name.empty()) {
        engine::Log::Error("SceneMap: the seasonal ticket skin has no template 'pin'");
        return;
    }
    for (auto& [level, handle] : buttonsMap) {
        KMapButton* pin = handle.get();
        if (!pin || level < levels.firstLevel || level > levels.lastLevel) continue;
        // Any progress other than zero means the level has already been dealt with for the ticket,
        // so only untouched levels receive a marker.
        if (auto entry = levels.levelProgress.find(level); entry != levels.levelProgress.end() && entry->second != 0)
            continue;
        GameObject* image = pin->additionalImage.get();
        // The marker becomes a sibling of the pin's extra image where there is one, and a child of
        // the pin itself otherwise.
        GameObject* parent = image && image->parent() ? image->parent() : &pin->gameObject();
        GameObject* marker = engine::Templates::Instantiate(name, parent);
        auto* ticketPin = marker ? marker->GetComponent<SeasonalTicketPin>() : nullptr;
        // The same template serves all pins, so one without the component would fail on each of
        // them. The marker is removed and the whole pass stops after one log entry.
        if (!ticketPin) {
            if (marker) GameObject::Destroy(marker);
            engine::Log::Error("SceneMap: the seasonal ticket's pin template '" + name + "' has no SeasonalTicketPin");
            return;
        }
        ticketPin->Initialize(pin->bossLevel);
        seasonalTicketPins.push_back(marker->handle());
    }
}

// ---- Hatching event egg markers ------------------------------------------------------------------

void KSceneMap::GenerateWWPins() {
    // Markers are created on the first call only; later calls skip to the loop below and just
    // initialise the existing ones again.
    if (wwPins.empty()) {
        for (auto& [level, handle] : buttonsMap) {
            KMapButton* pin = handle.get();
            if (!pin) continue;
            GameObject* image = pin->additionalImage.get();
            GameObject* parent = image && image->parent() ? image->parent() : &pin->gameObject();
            GameObject* marker = engine::Templates::Instantiate(wwpin, parent);
            if (!marker) return;
            wwPins.push_back(marker->handle());
        }
    }
    size_t i = 0;
    for (auto& [level, handle] : buttonsMap) {
        // Pairs markers with pins by position, so pins that are gone must be skipped exactly as
        // they were at creation. If level 3 of 1 to 4 has no pin, markers 0, 1 and 2 belong to
        // levels 1, 2 and 4.
        if (!handle.get() || i >= wwPins.size()) continue;
        if (GameObject* marker = wwPins[i++].get())
            if (auto* egg = marker->GetComponent<WWPin>()) egg->Init(level);
    }
}

// ---- Sidebar controls ---------------------------------------------------------------------------

void KSceneMap::SidebarEnableJewel() {
    KQuestsSidebar* bar = sideBar.get();
    if (!bar) return;
    bar->RootJewelCanvasSet(true);
    bar->isJewelCarnivalActive = true;
    bar->RootNoEventCanvasSet(false);
}

void KSceneMap::SidebarDisableJewel() {
    KQuestsSidebar* bar = sideBar.get();
    if (!bar) return;
    bar->RootJewelCanvasSet(false);
    bar->isJewelCarnivalActive = false;
    // Called after the flag is lowered, so the sidebar works out its content with the carnival
    // already over. The canvas for no events is not switched on directly here, because other
    // events may still be running.
    bar->SetAvailableEvents();
}

void KSceneMap::SidebarOpen() {
    if (KQuestsSidebar* bar = sideBar.get()) bar->OpenSidebar(false);
}

void KSceneMap::SidebarClose() {
    if (KQuestsSidebar* bar = sideBar.get()) bar->CloseSidebar();
}

void KSceneMap::SidebarSet() {
    if (KQuestsSidebar* bar = sideBar.get()) bar->Init();
}

// ---- Developer tools ----------------------------------------------------------------------------

engine::Routine KSceneMap::OpenAllPopups() {
    // The tool destroys open popups and forces others onto the screen, so it ends at once outside
    // debug mode.
    if (!KDebug::isKumbaDebugActive) co_return;
    auto* popups = Manager();
    if (!popups) co_return;
    // Walks a copy of the child list, because destroying a child may change the list during the
    // loop. The shared pointers keep each object valid until its turn.
    if (GameObject* root = popups->rootEl.get())
        for (const auto& child : std::vector<std::shared_ptr<GameObject>>(root->children().begin(), root->children().end()))
            GameObject::Destroy(child.get());
    for (int32_t i = 1; i < Popups::PopupTypeCount; ++i) {
        const auto type = static_cast<PopupType>(i);
        popups->ShowPopupNow(type);
        if (!popups->IsPopupOpened(type))
            engine::Log::Info(std::string(Popups::PopupTypeName(type)) + " not loaded correctly");
        // Leaves each popup two seconds on screen before the next is opened over it; 100 values
        // starting at 1 would take about 200 seconds.
        co_await engine::WaitForSeconds(2.0f);
    }
}

void KSceneMap::TestPassLevels() {
    if (!KDebug::isKumbaDebugActive) return;
    auto& scores = KPlayer::GetLevelScores();
    // Fills only the gaps among levels 1 to 11, so real results are kept. The map is the player's
    // own, taken by reference, and the save below makes the change permanent.
    for (int32_t level = 1; level <= 11; ++level)
        if (!scores.count(level)) scores[level] = LevelStats(20000, 3);
    KSaveLoad::SaveDataAfterLevel("TestPassLevels", false);
}
