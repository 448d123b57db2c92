#include "liveops/LiveOpsService.h"

#include "colorsort/event/Alchemist.h"
#include "engine/Log.h"
#include "foundation/InternetConnectivity.h"
#include "platform/LiveOpsOffers.h"
#include "player/KPlayerPrefs.h"
#include "player/UserUniqueId.h"
#include "shell/popups/KSingletonePopupController.h"

engine::Routine LiveOpsService::Initialize() {
    CreateLiveOps();
    // The player data come from the device; the backend's copies join with the live-ops
    // records of the backend client.
    FetchedPlayerData = true;
    initialized = true;
    co_return;
}

void LiveOpsService::CreateLiveOps() {
    if (GetLiveOps<ColorSort::Alchemist>()) return;
    liveOps.push_back(std::make_shared<ColorSort::Alchemist>());
}

std::vector<std::string> LiveOpsService::GetLiveOpsKeys() const {
    std::vector<std::string> keys;
    for (const auto& op : liveOps) keys.push_back(op->Key);
    return keys;
}

LiveOps<>* LiveOpsService::GetLiveOpsByKey(const std::string& key) const {
    for (const auto& op : liveOps)
        if (op->Key == key) return op.get();
    return nullptr;
}

void LiveOpsService::OnDestroy() {
    for (const auto& op : liveOps) op->Dispose();
    liveOps.clear();
}

engine::Routine LiveOpsService::InitializeBalancy() {
    if (!InternetConnectivity::Check()) co_return;
    engine::Task<void> started = platform::LiveOpsOffers().Start(UserUniqueId::Get());
    auto answered = [started] { return started.IsDone(); };
    co_await engine::WaitUntil(answered);
    offersStarted = started.IsSuccessful();
    if (!offersStarted) engine::Log::Warning("The live-ops offer service did not start: " + started.ErrorMessage());
}

void LiveOpsService::TransferOldSegmentationToBalancyIfNeeded(bool force) {
    if (!InternetConnectivity::Check() || !offersStarted) return;
    if (KPlayerPrefs::GetInt(kSegmentTransferredKey, 0) != 0 && !force) return;
    KPlayerPrefs::SetInt(kSegmentTransferredKey, 1);
}

void LiveOpsService::CheckPlayPopup() {
    auto* popups = KSingletonePopupController::Instance();
    if (openPlayRequested && openPlayLevel > 0) {
        openPlayRequested = false;
        if (popups) popups->ShowPopupLater(KSingletonePopupController::PopupType::PopupLevelPlay, {openPlayLevel});
    }
    if (openSeasonTicketRequested) {
        openSeasonTicketRequested = false;
        if (popups) popups->ShowPopupLater(KSingletonePopupController::PopupType::PopupSeasonalTicketMain);
    }
}
