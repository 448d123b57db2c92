// Where a deep link leads once its rewards (if any) are given.
#include "events/seasonticket/SeasonalTicket.h"
#include "foundation/Notifier.h"
#include "foundation/messages/DeepLinkShowAlchemistMessage.h"
#include "foundation/messages/DeepLinkShowArcaneOfferMessage.h"
#include "foundation/messages/DeepLinkShowChainOfferMessage.h"
#include "foundation/messages/DeepLinkShowDecoyOfferMessage.h"
#include "foundation/messages/DeepLinkShowLimitedOfferMessage.h"
#include "foundation/messages/DeepLinkShowPickYourOfferMessage.h"
#include "foundation/messages/DeepLinkShowSuperSaleOfferMessage.h"
#include "integrations/KDeepLinksController.h"
#include "liveops/LiveOpsService.h"
#include "player/KPlayer.h"
#include "ranking/KArena.h"
#include "ranking/KReCore.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;
// The season ticket's tutorial phase once it is over.

// The arena runs, the player may enter it, and its record is of the wanted kind.
bool ArenaOpen(bool canDie) {
    // The stored record is read last, only once the arena counts and the level suffices; failing
    // either test answers false without touching the device data.
    if (KArena::GetArenaState() != KArena::ArenaState::ACTIVEANDCOUNTING) return false;
    if (KPlayer::GetLevelScoresCount() < KArena::GetArenaMinLevel()) return false;
    const std::optional<KArenaData> data = KArenaData::GetArenaDataFromDevice();
    // No record on the device answers false. With one record the "arena" and "challange" targets
    // exclude each other: a record with canDie true opens the first and never the second.
    return data && data->canDie == canDie;
}

// Does nothing without a controller or while a popup of this type is open. The callers here leave
// `newPopupType` false; the ranked event needs true and a wider test, so it makes its own request.
void QueueUnlessOpen(PopupType type, bool newPopupType = false) {
    auto* popups = KSingletonePopupController::Instance();
    if (!popups || popups->IsPopupOpened(type)) return;
    popups->ShowPopupLater(type, {}, newPopupType);
}

void OpenRankedEvent() {
    const std::shared_ptr<KReCore>& event = KPlayer::RankingEvent;
    // The null test must come first, as the two after it read through the pointer.
    if (!event || !event->IsActive() || event->State != KReCore::KReState::Rankings) return;
    auto* popups = KSingletonePopupController::Instance();
    // Either popup counts as the event being open: the leaderboard itself or the loading popup
    // requested below. Testing only the loading one would request it again over a leaderboard
    // already showing.
    if (!popups || popups->IsPopupOpened(PopupType::PopupReLeaderboardLoading) ||
        popups->IsPopupOpened(PopupType::PopupRuneRaceLeaderboard))
        return;
    popups->ShowPopupLater(PopupType::PopupReLeaderboardLoading, {}, true);
}

void OpenSeasonalTicket() {
    LiveOpsService* service = LiveOpsService::Instance();
    if (!service || !service->seasonalTicket) return;
    const auto& data = ::SeasonalTicket::seasonalTicketData;
    // A player still in the ticket's tutorial gets no popup, so the link cannot cut into it.
    if (!data || data->currentTutorialPhase != SeasonalTicketTutorialPhase::Completed) return;
    QueueUnlessOpen(PopupType::PopupSeasonalTicketMain);
}

}  // namespace

// Offer targets and the alchemist are only announced on the bus, so what appears is up to the
// subscribers. The arena, challenge, ranked and ticket targets check their own conditions and
// request a popup. Matching is exact, and an unknown target does nothing.
void KDeepLinksController::ExecuteOpenAfter(const std::string& target) {
    using namespace CustomEventSystem;
    if (target.empty()) return;
    Notifier& bus = Notifier::Instance();
    if (target == "chain_offer")
        bus.Notify(DeepLinkShowChainOfferMessage{});
    else if (target == "pick_your_offer")
        bus.Notify(DeepLinkShowPickYourOfferMessage{});
    else if (target == "super_sale_offer")
        bus.Notify(DeepLinkShowSuperSaleOfferMessage{});
    else if (target == "decoy_offer")
        bus.Notify(DeepLinkShowDecoyOfferMessage{});
    else if (target == "limited_offer")
        bus.Notify(DeepLinkShowLimitedOfferMessage{});
    else if (target == "alchemist")
        bus.Notify(DeepLinkShowAlchemistMessage{});
    else if (target == "arcane_offer")
        bus.Notify(DeepLinkShowArcaneOfferMessage{});
    else if (target == "arena") {
        if (ArenaOpen(true)) QueueUnlessOpen(PopupType::PopupArena);
    } else if (target == "challange") {
        // The target is matched letter for letter as written here and in the ticket branch below;
        // a link spelled "challenge" would reach no branch.
        if (ArenaOpen(false)) QueueUnlessOpen(PopupType::PopupMarbleChallenge);
    } else if (target == "ranked_event")
        OpenRankedEvent();
    else if (target == "seassonal_ticket")
        OpenSeasonalTicket();
}
