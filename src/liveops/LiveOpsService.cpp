#include "liveops/LiveOpsService.h"

#include <cstdlib>

#include "analytics/SnowPlowAnalyticsManager.h"
#include "backend/api/KDBWebService.h"
#include "colorsort/event/Alchemist.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "foundation/InternetConnectivity.h"
#include "platform/LiveOpsOffers.h"
#include "player/KPlayerPrefs.h"
#include "player/UserUniqueId.h"
#include "shell/popups/KSingletonePopupController.h"

engine::Routine LiveOpsService::Initialize() {
    CreateLiveOps();
    initialized = true;
    co_await FetchPlayerData(false);
    StartCoroutine(EndCheckLoop());
}

void LiveOpsService::CreateLiveOps() {
    for (const auto& op : liveOps) op->Dispose();
    liveOps.clear();
    liveOps.push_back(std::make_shared<ColorSort::Alchemist>());
}

engine::Routine LiveOpsService::FetchPlayerData(bool overwrite) {
    auto pending = std::make_shared<int>(0);
    KDBWebService* backend = KDBWebService::Instance();
    for (const auto& op : liveOps) {
        if (!backend) break;
        ++*pending;
        std::weak_ptr<LiveOps<>> weak = op;
        backend->StartCoroutine(backend->GetLiveOpsPlayerData(op->Key, [weak, pending, overwrite](const std::optional<std::string>& text, bool success) {
            if (auto live = weak.lock()) live->OnPlayerDataFetched(text.value_or(""), success, overwrite);
            --*pending;
        }));
    }
    auto allAnswered = [pending] { return *pending <= 0; };
    co_await engine::WaitUntil(allAnswered);
    FetchedPlayerData = true;
}

engine::Routine LiveOpsService::EndCheckLoop() {
    for (;;) {
        co_await engine::WaitForSeconds(1.0f);
        CheckLiveOpsEnd();
    }
}

void LiveOpsService::CheckLiveOpsEnd() {
    if (!FHAnalytics::SnowPlowAnalyticsManager::Instance()) return;
    const auto now = engine::DateTime::Now();
    // A copy: an end may change what the map shows, never the list, but stay safe.
    const auto ops = liveOps;
    for (const auto& op : ops) {
        const LiveOpsConfig* config = op->BaseConfig();
        if (!config || !config->HasStarted || config->HasEnded || config->End.Ticks() > now.Ticks()) continue;
        op->End();
        op->EndConfig();
    }
}

std::vector<std::string> LiveOpsService::GetLiveOpsConfigKeys() const {
    std::vector<std::string> keys;
    for (const auto& op : liveOps) keys.push_back(LiveOpsConfig::GetKey(op->Key));
    return keys;
}

void LiveOpsService::StartLiveOpsFromConfig(const std::map<std::string, std::string>& remoteConfigJsonsByKey) {
    for (const auto& op : liveOps) {
        auto found = remoteConfigJsonsByKey.find(LiveOpsConfig::GetKey(op->Key));
        if (found != remoteConfigJsonsByKey.end()) op->TryLoadConfig(found->second);
    }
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

bool LiveOpsService::ShouldUseVersion(const std::optional<LiveEvent>& versionToUse,
                                      const std::optional<LiveEvent>& versionToDeactivate) {
    if (!versionToUse) return false;
    if (!versionToDeactivate) return true;
    const int32_t stored = std::abs(versionToDeactivate->versionNumber);
    if (versionToUse->minimumForcedVersionNumber > stored) return true;
    if (std::abs(versionToUse->versionNumber) > stored) return !versionToDeactivate->isActive;
    return false;
}

void LiveOpsService::SetLegacyLiveOpsData(const std::string& json, LiveEventType eventType) {
    switch (eventType) {
        case LiveEventType::RazoRaviver: {
            if (!RazoRaviver_) RazoRaviver_ = std::make_shared<RazoRaviver>(RazoRaviver::LoadEventFromPlayerPrefs());
            auto delivered = RazoRaviver::Parse(json);
            std::optional<LiveEvent> stored;
            if (auto storedEvent = RazoRaviver::Parse(RazoRaviver::GetPlayerPrefsData())) stored = *storedEvent;
            std::optional<LiveEvent> incoming;
            if (delivered) incoming = *delivered;
            // The event held here keeps running; the stored edition serves from the next start.
            if (ShouldUseVersion(incoming, stored)) RazoRaviver::SetPlayerPrefsData(json);
            break;
        }
        case LiveEventType::LioraMakeover:
            if (LioraMakeover_) break;
            LioraMakeover::Initialize(json);
            if (auto stored = LioraMakeover::GetData()) LioraMakeover_ = std::make_shared<LioraMakeover>(*stored);
            break;
        default:
            // The season ticket takes its editions with that event.
            break;
    }
}

void LiveOpsService::InitializeMonthlyPass(const std::string& json) {
    monthlyPassConfig = json;
    monthlyPassInitialized = true;
}
