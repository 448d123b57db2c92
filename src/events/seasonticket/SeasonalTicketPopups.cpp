/*
 * Runs the season's smaller popups, which hand the player on through what they do when closed.
 * Close calls the popup's OnFirstClose once, and that hook usually queues the next popup with the
 * controller. State chosen in OnShow or by a button, such as a level number or a confirmation
 * flag, must therefore be set before Close. The season is looked up again in each handler, because
 * it may be absent. Buying the ticket and spending gold finish in callbacks, which hold a handle
 * or call a static method, not a raw popup pointer.
 */
#include "events/seasonticket/SeasonalTicketPopups.h"

#include "analytics/KAnalyticsController.h"
#include "engine/GameObject.h"
#include "events/seasonticket/SeasonalTicket.h"
#include "events/seasonticket/SeasonalTicketViews.h"
#include "foundation/InfoPopupUtil.h"
#include "foundation/TimeProvider.h"
#include "liveops/LiveOpsService.h"
#include "map/chapters/KChapters.h"
#include "map/hud/KQuestsSidebar.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "shell/ui/KSkinEvent.h"
#include "shop/KShopBundle.h"
#include "shop/KShopController.h"
#include "shop/ShopManager.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;
using Phase = SeasonalTicketTutorialPhase;

KSingletonePopupController* Popups() { return KSingletonePopupController::Instance(); }

using seasonticket::Bind;

// The map's season button, inactive ones included.
engine::GameObject* MapButton() {
    KSceneMap* map = KSceneMap::instance.get();
    engine::GameObject* events = map ? map->EventsRoot() : nullptr;
    auto* button = events ? events->GetComponentInChildren<SeasonalTicketMapButton>(true) : nullptr;
    return button ? &button->gameObject() : nullptr;
}

}  // namespace

void SeasonalTicketPopup::Close() {
    // The flag is raised before the hook runs, so a Close reached from inside the hook, or a
    // second press, does not queue the follow-up twice.
    if (!isClosing) {
        isClosing = true;
        OnFirstClose();
    }
    PopupBase::Close();
    // Without a base animator there is no closing animation to wait for, so the popup is hidden
    // directly.
    if (!BaseAnimator()) Hide();
}

void SeasonalTicketPopup::QueueMainNext() {
    if (auto* popups = Popups()) popups->ShowPopupNext(PopupType::PopupSeasonalTicketMain);
}

// ---- Start ----

void PopupSeasonalTicketStart::OnFirstClose() {
    SeasonalTicket* season = SeasonalTicket::Current();
    // The test has to be an equality: Completed is stored as 1 while SecondStage to FourthStage
    // are 2 to 4, so an ordered comparison would take a half-finished tutorial for a completed
    // one.
    if (season && season->GetCurrentTutorialPhase() == Phase::Completed) {
        QueueMainNext();
        return;
    }
    // Runs later, from the spotlight popup, so it captures nothing and fetches the controller and
    // the season again. The tutorial popup is queued before the spotlight is closed, so it is
    // already waiting when the spotlight goes.
    std::function<void()> followUp = [] {
        auto* popups = Popups();
        if (!popups) return;
        popups->ShowPopupNext(PopupType::PopupSeasonalTicketEventTutorial);
        if (SeasonalTicket* held = SeasonalTicket::Current(); held && held->isActive)
            held->StartTutorial(Phase::SecondStage);
        popups->ClosePopupByType(PopupType::PopupTutorialSpotlight);
    };
    if (auto* popups = Popups()) popups->ShowPopupNext(PopupType::PopupTutorialSpotlight, {MapButton(), followUp});
    if (season) season->StartTutorial(Phase::FirstStage);
}

// ---- Progress tutorial ----

void PopupSeasonalTicketProgressTutorial::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    Bind(closeButtonPortrait, [self = handle<PopupSeasonalTicketProgressTutorial>()] {
        if (auto* popup = self.get()) popup->Close();
    });
}

// ---- Playable levels ----

void PopupSeasonalTicketPlayableLevels::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    const SeasonalTicket* season = SeasonalTicket::Current();
    const SeasonalTicketData* data = season ? season->GetSeasonalTicketData() : nullptr;
    // Zero stands for no season or no ticket data, and OnFirstClose then leads nowhere.
    nextLevelToPlay = data ? data->levelData.NextLevelToPlay() : 0;
    std::optional<KSkin> skin = KPlayer::GetSkin(KSkinEvent::SeasonalTicket);
    std::string text = skin ? skin->GetText("CollectOnLevels") : std::string();
    // Only the first marker is replaced, and 3 is its length: with level 57, "Win level [n]"
    // becomes "Win level 57". A text without the marker is shown unchanged.
    if (const size_t at = text.find("[n]"); at != std::string::npos) text.replace(at, 3, std::to_string(nextLevelToPlay));
    if (auto* label = levelText.get()) label->SetText(text);
}

void PopupSeasonalTicketPlayableLevels::OpenLevelPlayPopup(int32_t level) {
    if (auto* popups = Popups()) popups->ShowPopupLater(PopupType::PopupLevelPlay, {level}, true);
}

void PopupSeasonalTicketPlayableLevels::OnFirstClose() {
    if (nextLevelToPlay <= 0) return;
    const int32_t part = KChapters::GetChapterNumber(nextLevelToPlay);
    // A level on the current map part can be opened at once. For another part the map is loaded
    // first, and the flag on the live-ops service asks for the main popup instead of the level
    // popup.
    if (part == KSceneMap::currentMapPart) {
        OpenLevelPlayPopup(nextLevelToPlay);
        return;
    }
    KSceneMap::LoadMapPart(part);
    if (LiveOpsService* liveOps = LiveOpsService::Instance()) liveOps->shouldOpenSeasonalTicketMainPopup = true;
}

// ---- Thanks ----

void PopupSeasonalTicketEnjoy::OnShow(const Parameters& params) {
    const SeasonalTicket* season = SeasonalTicket::Current();
    // A missing season counts as ended, like one that is not started or not active. The result is
    // kept in isEnded because the scaling after the base OnShow depends on it too.
    if (!season || !season->CanPlayerProgress()) {
        isEnded = true;
        for (const auto& object : objectsToDisableOnEnd)
            if (engine::GameObject* o = object.get()) o->SetActive(false);
        for (const auto& rect : objectsToCenter)
            if (engine::RectTransform* rt = rect.get()) rt->SetAnchoredPosition({35, 0});
    }
    PopupBase::OnShow(params);
    if (isEnded)
        for (const auto& rect : objectsToCenter)
            if (engine::RectTransform* rt = rect.get()) rt->gameObject().transform().SetLocalScale({1.1f, 1.1f, 1.1f});
}

void PopupSeasonalTicketEnjoy::OnFirstClose() {
    auto* popups = Popups();
    // With other popups still in the stack nothing is queued, so the main popup does not cut in
    // among them.
    if (popups && popups->IsOnlyPopupInStack(PopupType::PopupSeasonalTicketEnjoy)) QueueMainNext();
}

// ---- Ticket offer ----

void PopupSeasonalTicketTicketInfo::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    if (!params.empty())
        if (const bool* flag = std::any_cast<bool>(&params[0])) isOpenedFromInitialTutorial = *flag;
    const SeasonalTicket* season = SeasonalTicket::Current();
    if (season && !season->CanPlayerProgress())
        for (const auto& object : endRewardsDisabled)
            if (engine::GameObject* o = object.get()) o->SetActive(false);
    if (auto* text = buyPriceText.get()) text->SetText(KShopBundle::GetPackageValueByID(SeasonalTicket::productId));
    Bind(buyButton, [self = handle<PopupSeasonalTicketTicketInfo>()] {
        if (auto* popup = self.get()) popup->Buy();
    });
}

void PopupSeasonalTicketTicketInfo::Buy() {
    PlaySound("Click1");
    // The callback captures nothing, since OnPurchased is static and does not need this popup to
    // be open when the store answers.
    KShopController::BuyPackage(SeasonalTicket::productId, contentName, [] { OnPurchased(); }, contentName);
}

void PopupSeasonalTicketTicketInfo::OnPurchased() {
    SeasonalTicket* season = SeasonalTicket::Current();
    if (!season) return;
    // The ticket is applied before the popups close and before the report, so what follows reads
    // the season with the purchase in it.
    season->PurchaseSeasonalTicket();
    if (auto* popups = Popups()) {
        popups->RemovePopupFromStack(PopupType::PopupLoading);
        popups->ClosePopupByType(PopupType::PopupSeasonalTicketTicketInfo);
        popups->ClosePopupByType(PopupType::PopupSeasonalTicketMain);
    }
    if (auto* analytics = KAnalyticsController::Instance()) {
        const SeasonalTicketData* data = season->GetSeasonalTicketData();
        analytics->EvSeasonalTicketPurchased(season->versionNumber, data ? data->levelData.NextLevelToPlay() : 0,
                                            data ? data->currentRewardLevel : 0);
    }
    // The offer and the main popup were closed by type, which queues no follow-up, so the main
    // popup is brought back from here, and only when the status check returns false.
    if (!season->UpdateAndCheckActiveStatus()) QueueMainNext();
}

// ---- Gold exchange ----

void PopupSeasonalTicketTimeUp::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    Bind(exchangeButton, [self = handle<PopupSeasonalTicketTimeUp>()] {
        if (auto* popup = self.get()) popup->Exchange();
    });
    const SeasonalTicket* season = SeasonalTicket::Current();
    const SeasonalTicketData* data = season ? season->GetSeasonalTicketData() : nullptr;
    if (!season || !data) return;
    // The thresholds are cumulative, so the last one is the whole season's need. With a last
    // threshold of 200, 185 items earned and a price of 10, the player is offered 15 items for 150
    // gold; with 210 earned the difference is held at 0.
    const int32_t last = season->specialItemsByStages.empty() ? 0 : season->specialItemsByStages.back();
    itemCount = std::max(0, last - data->levelData.GetTotalSpecialItemCount());
    goldCost = itemCount * season->specialItemGoldCost;
    if (auto* text = goldCostText.get()) text->SetText(std::to_string(goldCost));
    if (auto* text = itemCountText.get()) text->SetText(std::to_string(itemCount));
}

void PopupSeasonalTicketTimeUp::Exchange() {
    KPlayer::RemovePlayerGold(goldCost, goldProduct, [self = handle<PopupSeasonalTicketTimeUp>()](bool connected, bool taken) {
        if (auto* popup = self.get()) popup->GoldSpent(connected, taken);
    });
}

void PopupSeasonalTicketTimeUp::GoldSpent(bool connected, bool taken) {
    auto* popups = Popups();
    // The loading popup goes first, whatever the outcome, so that it does not cover the message,
    // the closing or the shop.
    if (popups && popups->IsPopupOpened(PopupType::PopupLoading)) popups->ClosePopupByTypeReverse(PopupType::PopupLoading);
    if (!connected) {
        InfoPopupUtil::ShowConnectionProblem();
        return;
    }
    if (taken) {
        if (SeasonalTicket* season = SeasonalTicket::Current()) season->ExchangeGoldForProgress(goldCost);
        // Must be set before Close, because OnFirstClose returns to the main popup only for a
        // completed exchange.
        isExchanged = true;
        Close();
        return;
    }
    ShopManager::OpenShop({std::string("SeasonalTicket")}, false, false, false);
}

// ---- Completion ----

void PopupSeasonalTicketCongrats::OnFirstClose() {
    if (auto* popups = Popups()) popups->ShowPopupNext(PopupType::PopupRazoRaviverCollection);
}

// ---- Extra rewards ----

void PopupSeasonalTicketAdditionalRewards::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    Bind(yesButton, [self = handle<PopupSeasonalTicketAdditionalRewards>()] {
        if (auto* popup = self.get()) {
            // Set before Close, since the closing hook reads it to tell a yes from a refusal.
            popup->isConfirmed = true;
            popup->Close();
        }
    });
}

void PopupSeasonalTicketAdditionalRewards::OnFirstClose() {
    if (isConfirmed) {
        if (auto* popups = Popups()) popups->ShowPopupNext(PopupType::PopupSeasonalTicketTicketInfo);
        return;
    }
    SeasonalTicket* season = SeasonalTicket::Current();
    // A refusal counts only from the end time on; the exact end already counts as over. Before
    // that, closing changes nothing.
    if (!season || TimeProvider::Current().Now() < season->eventEndTime) return;
    // The three flags are set before SaveEventToPlayerPrefs below, so the save sees the season in
    // its final state.
    season->isActive = false;
    season->isCompleted = false;
    season->hasEnded = true;
    if (KSceneMap* map = KSceneMap::instance.get())
        if (KQuestsSidebar* sidebar = map->sideBar.get()) sidebar->DisableSeasonalTicketButton();
    season->SaveEventToPlayerPrefs();
    if (SeasonalTicketData* data = season->GetSeasonalTicketData()) data->isTicketActive = false;
    season->DeactivateSeasonalTicket();
}
