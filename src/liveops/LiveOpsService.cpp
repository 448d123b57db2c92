#include "liveops/LiveOpsService.h"

#include "engine/Log.h"
#include "foundation/InternetConnectivity.h"
#include "platform/LiveOpsOffers.h"
#include "player/KPlayerPrefs.h"
#include "player/UserUniqueId.h"
#include "shell/popups/KSingletonePopupController.h"

engine::Routine LiveOpsService::Initialize() {
    // No live op of the registry is built yet: the registry starts empty and nothing activates.
    initialized = true;
    co_return;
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
