// The home screen's arrival checks: each asks one feature whether a popup is due now and queues
// it through the popup manager.
#include <functional>
#include <string>
#include <vector>

#include "backend/economy/EconomyWrapper.h"
#include "backend/api/KDBWebService.h"
#include "foundation/Extensions.h"
#include "foundation/KGameSettings.h"
#include "foundation/KGameSettingsTables.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/PlatformInfo.h"
#include "foundation/RewardTypeNames.h"
#include "foundation/TimeProvider.h"
#include "foundation/messages/GoToTribesMessage.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "events/legacy/EventService.h"
#include "integrations/KDeepLinksController.h"
#include "liveops/BirthdayGift.h"
#include "liveops/CollectablesController.h"
#include "liveops/KDailyPrize.h"
#include "liveops/LiveOpsService.h"
#include "liveops/SecretSanta.h"
#include "liveops/WomensDayGift.h"
#include "map/scene/WelcomeBack.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KReButton.h"
#include "ranking/KReCore.h"
#include "shell/popups/KPopupInfo.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/Homescreen.h"
#include "shop/KShopController.h"
#include "shop/ShopManager.h"
#include "shop/offers/SuperSale.h"
#include "social/tribes/Tribes.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

// May return null when there is no controller; the checks test the result and then skip the popup,
// while the rest of their work still runs.
KSingletonePopupController* Popups() {
    return KSingletonePopupController::Instance();
}

}  // namespace

// The order of the calls is the order in which the popups are asked for. UpdateEvents comes well
// before PlayPopups, so the event popups are played from refreshed events and after the requests
// of the other checks. CheckRankingEventPopups has to precede CheckReOffer, because it updates the
// ranking event that the offer is then asked from.
void Homescreen::RunFirstCheckGroup() {
    NameCheck::CheckShowNamePopupUserJourney();
    KDailyPrize::CheckShowPopup();
    WelcomeBack::CheckWelcomeBack();
    EventService::Instance().UpdateEvents();
    if (auto* liveOps = LiveOpsService::Instance()) liveOps->CheckLegacyLiveOpsActivation();
    CheckBoosterUnlocking();
    CheckForGifts();
    CheckGoldVaultPopup();
    CheckRankingEventPopups();
    CheckReOffer();
    EventService::Instance().PlayPopups();
}

void Homescreen::RunSecondCheckGroup() {
    CheckTribes();
    CheckShooters();
    CheckPopupOpening();
    KDeepLinksController::CheckDeepLinkPopups();
    CheckDeepLinkPopupsLegacy();
}

void NameCheck::CheckShowNamePopupUserJourney() {
    if (PlatformInfo::IsEditor()) return;
    // Ten passed levels are still too few: the popup first becomes due at 11, and a valid name
    // rules it out at any count.
    if (KPlayer::IsPlayerNameValid() || KPlayer::GetLevelScoresCount() <= 10) return;
    if (auto* popups = Popups()) popups->ShowPopupNow(PopupType::PopupEnterName, {std::any()}, true);
}

void Homescreen::CheckBoosterUnlocking() {
    const int32_t passed = KPlayer::GetLevelScoresCount();
    const auto& table = KGameSettingsTables::RewardPerTutorialLevel();
    // The count has to match an entry exactly; a count between two entries gives nothing. The
    // preference then blocks a repeat: with 12 stored, an arrival at 12 stops here, while an entry
    // at 15 still passes.
    auto entry = table.find(passed);
    if (entry == table.end() || lastTutorialRewardLevelPref.Get() >= passed) return;
    // Stored before the claim, so that another arrival at the same count is stopped by the test
    // above.
    lastTutorialRewardLevelPref.Set(passed);
    const std::vector<Reward> rewards = {entry->second};
    // The reward is granted here, not by the popup, which receives the same list for display. The
    // first name carries the reward's type as a suffix, the second is the same for all tutorial
    // rewards.
    KShopController::ClaimRewards(rewards, "TutorialPassedReward" + std::string(RewardTypeName(entry->second.type)),
                                  "TutorialPassedReward");
    if (auto* popups = Popups())
        popups->ShowPopupNow(PopupType::PopupDeepLinkReward,
                             {rewards, false, std::string("TutorialPassedReward"), std::string("well_done")});
}

void Homescreen::CheckForGifts() {
    if (PlatformInfo::IsFbPlatform()) return;
    // The thresholds are exclusive: the two gifts below need at least 2 scored levels, SecretSanta
    // at least 11.
    const size_t scored = KPlayer::GetLevelScores().size();
    if (scored > 10) CollectablesController::CheckGift<SecretSanta>(true);
    if (scored > 1) {
        CollectablesController::CheckGift<BirthdayGift>(true);
        CollectablesController::CheckGift<WomensDayGift>(true);
    }
}

// Refreshes the vault state first, since both the popup and the entry on the screen follow from
// it. Ready is announced on every arrival, Complete once per process by way of
// goldVaultCompletedShown, which is static and so outlives this home screen.
void Homescreen::CheckGoldVaultPopup() {
    KPlayer::UpdateGoldVaultState();
    const GoldVaultState state = KPlayer::goldVaultState;
    auto* popups = Popups();
    const bool announce =
        state == GoldVaultState::Ready || (state == GoldVaultState::Complete && !goldVaultCompletedShown);
    if (announce) {
        if (popups) popups->ShowPopupLater(PopupType::PopupGoldVault, {}, true);
        if (state == GoldVaultState::Complete) goldVaultCompletedShown = true;
    }
    engine::GameObject* root = goldVaultRoot.get();
    if (state == GoldVaultState::Unavailable) {
        if (root) root->SetActive(false);
        return;
    }
    // Off and on again, so that the entry's look starts over.
    if (root) {
        root->SetActive(false);
        root->SetActive(true);
    }
    if (engine::Button* button = goldVaultButton.get()) {
        // The button may still carry the listener of an earlier call; without the removal one
        // click would queue the popup several times. It also drops listeners that others have
        // added.
        button->onClick.RemoveAllListeners();
        // Captures nothing and looks the controller up at the click, so the listener holds no
        // pointer to this home screen or to a controller that may be gone by then.
        button->onClick.AddListener([] {
            if (auto* manager = KSingletonePopupController::Instance())
                manager->ShowPopupLater(PopupType::PopupGoldVault, {}, true);
        });
    }
}

void Homescreen::CheckRankingEventPopups() {
    if (const auto& event = KPlayer::RankingEvent) {
        event->UpdateState(false, -1, -1);
        event->ShowPopups();
        event->reJcDoubleBoosterCore.SceneMapStart();
        event->reJcDoubleBoosterCore.UpdateStateOnSceneMap();
    }
    // Outside the test above, so that the button is also updated when there is no ranking event.
    if (KReButton* button = ReButton.get()) button->UpdateState();
}

void Homescreen::CheckReOffer() {
    const auto& event = KPlayer::RankingEvent;
    if (!event) return;
    // Filled in by ShouldShowOffer; the value is used only when that returns true.
    PopupType offer = PopupType::None;
    if (event->ShouldShowOffer(offer))
        if (auto* popups = Popups()) popups->ShowPopupLater(offer);
}

void Homescreen::CheckTribes() {
    if (PlatformInfo::IsFbPlatform() || !KGameSettings::tribesEnabled) return;
    Tribes& tribes = Tribes::Instance();
    const int32_t passed = KPlayer::GetLevelScoresCount();
    // Below 25 levels nothing is initialized, so a later arrival tries again. At exactly 25 the
    // player is also led to the tribes screen and gets the information popup; a player who first
    // gets here with 40 has the tribes initialized without either.
    if (tribes.IsInitializedOnMap || passed < 25) return;
    tribes.InitializeOnMap();
    if (passed != 25) return;
    // HomescreenNavigation, while enabled, answers this message by turning to its tribes page.
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::GoToTribesMessage{});
    if (auto* popups = Popups()) popups->ShowPopupLater(PopupType::PopupTribesInfo, {}, true);
}

void Homescreen::CheckShooters() { ShooterManager::Instance().ShowShopSpotlightIfDue(buyShootersShop); }

void Homescreen::CheckPopupOpening() {
    // Runs first, so that a stored gift is queued ahead of the master-level information.
    CheckSpecialEvents();
    if (!lastLevelCompleted) return;
    if (auto* popups = Popups()) popups->ShowPopupLater(PopupType::PopupMasterLevelInfo, {}, true);
    lastLevelCompleted = false;
}

void Homescreen::CheckSpecialEvents() {
    if (auto gift = KPlayerPrefs::GetPlayerGiftData()) {
        if (auto* popups = Popups()) popups->ShowPopupLater(PopupType::PopupDeepLinkReward, {gift->Rewards, true, *gift});
        // Removes the stored gift once it has been read, so that the next arrival does not present
        // it again.
        KPlayerPrefs::DeleteKey(KPlayerPrefs::PLAYERGIFT);
    }
    if (auto* backend = KDBWebService::Instance()) backend->SetWelcomeBackLastTimePlayed();
}

// Handles at most one pending link per call, in the order of the branches; flags further down stay
// raised for a later call. Each branch lowers its own flag before it acts, so one link is not
// answered twice.
void Homescreen::CheckDeepLinkPopupsLegacy() {
    using Links = KDeepLinksController;
    auto* popups = Popups();
    if (Links::LinkPartShopShow) {
        Links::LinkPartShopShow = false;
        ShopManager::OpenShop({std::string("DeepLink")}, true, false, true);
    } else if (Links::LinkPartLeaderboardShow) {
        Links::LinkPartLeaderboardShow = false;
    } else if (Links::LinkPartSuperSaleShow) {
        Links::LinkPartSuperSaleShow = false;
        const LiveOpsService* liveOps = LiveOpsService::Instance();
        // The flag is already lowered here: a link that arrives while no SuperSale offer exists is
        // used up without a popup.
        if (liveOps && liveOps->GetOffer<SuperSale>() && popups)
            popups->ShowPopupLater(PopupType::PopupSuperSale2, {}, true);
    } else if (Links::LinkPartInfoPopupShow == 2 || Links::LinkPartInfoPopupShow == 3) {
        // The text must be chosen before the value is reset: 2 gives "already_claimed" and 3
        // "no_more_gifts", but after the reset to 0 the test would pick the second text for both.
        const char* text = Links::LinkPartInfoPopupShow == 2 ? "already_claimed" : "no_more_gifts";
        Links::LinkPartInfoPopupShow = 0;
        if (popups)
            popups->ShowPopupLater(PopupType::PopupInfo,
                                   {KLocalization::Get("oops"), KLocalization::Get(text), KPopupInfo::InfoType::BAD},
                                   true);
    } else if (Links::RewardPopupShow) {
        Links::RewardPopupShow = false;
        if (popups)
            popups->ShowPopupLater(PopupType::PopupDeepLinkReward,
                                   {Links::listOfRewards, true, std::string("supportPlayerEditor"), 1});
    }
}
