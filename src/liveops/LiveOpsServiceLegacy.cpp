// The registry's part in the legacy events: their start-up, deliveries and activation, and the
// level popup a map-part switch interrupted.
#include <cstdlib>
#include <stdexcept>

#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "foundation/Notifier.h"
#include "foundation/messages/LevelPassedMessage.h"

#include "events/razoraviver/BeastTypes.h"
#include "events/seasonticket/SeasonalTicket.h"
#include "liveops/LiveOpsService.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shop/ShopManager.h"

void LiveOpsService::InitializeLegacyEvents() {
    RazoRaviver_ = std::make_shared<RazoRaviver>(RazoRaviver::LoadEventFromPlayerPrefs());
    RazoRaviver::LoadBeastData(false);
    // One subscription feeds both events, the hatchery first. Each handler tests its event for
    // null, so a pass that arrives while no ticket is held yet counts for the hatchery alone.
    hatcheryLevelPassed_ = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::LevelPassedMessage>(
        [this](const CustomEventSystem::LevelPassedMessage& message) {
            OnLevelPassedForHatchery(message);
            OnLevelPassedForSeasonalTicket(message);
        });
    ReloadSeasonalTicket();
    SeasonalTicket::LoadSeasonalTicketData(false);
}

// Rebuilds the ticket from the player prefs and hands the new object to the shop as well, so the
// shop and this registry share one instance. Anything to be loaded must already be stored there.
void LiveOpsService::ReloadSeasonalTicket() {
    seasonalTicket = std::make_shared<SeasonalTicket>(SeasonalTicket::LoadEventFromPlayerPrefs());
    ShopManager::AddSpecialContent(seasonalTicket);
}

// Returns true only when the level was counted. FirstTime plays no part here, whereas the hatchery
// passes it on with its progress.
bool LiveOpsService::OnLevelPassedForSeasonalTicket(const CustomEventSystem::LevelPassedMessage& message) {
    if (message.IsArena || !seasonalTicket || !seasonalTicket->CanPlayerProgress() || !SeasonalTicket::seasonalTicketData)
        return false;
    SeasonalTicket::seasonalTicketData->levelData.LevelPlayed(message.LevelNumber, true);
    return true;
}

void LiveOpsService::OnLevelPassedForHatchery(const CustomEventSystem::LevelPassedMessage& message) {
    // Being active is not enough: until StartEvent has marked the event as started, passed levels
    // add nothing to the hatchery.
    if (message.IsArena || !RazoRaviver_ || !RazoRaviver_->isActive || !RazoRaviver_->isStarted) return;
    if (BeastData* beasts = RazoRaviver::GetBeastData())
        beasts->hatchery.AddLevelProgress(1, message.LevelNumber, message.FirstTime);
}

void LiveOpsService::CheckLegacyLiveOpsActivation() {
    // The beast event offers its nest at every opening until an egg is chosen.
    if (!RazoRaviver_) RazoRaviver_ = std::make_shared<RazoRaviver>(RazoRaviver::LoadEventFromPlayerPrefs());
    // The status update stands first in the condition so that it runs on each call, also for an
    // event that has already started.
    if (RazoRaviver_->UpdateAndCheckActiveStatus() && !RazoRaviver_->isStarted) RazoRaviver_->StartEvent();

    // An egg that evolved while the player was away shows its stage's rewards and the collection.
    auto& beasts = RazoRaviver::beastData;
    // HasEgg guards the front() below, which needs a non-empty list.
    if (beasts && beasts->hatchery.HasEgg() && beasts->hatchery.justEvolved) {
        RazoRaviver_->ShowRewards(false, static_cast<int32_t>(beasts->hatchery.eggs.front().evolutionStage));
        beasts->hatchery.justEvolved = false;
        // Clearing the flag and saving at once keeps the same evolution from being rewarded again
        // at the next check or after a restart.
        RazoRaviver::SaveBeastData();
        if (auto* popups = KSingletonePopupController::Instance())
            popups->ShowPopupLater(KSingletonePopupController::PopupType::PopupRazoRaviverCollection);
    }
    if (seasonalTicket) {
        // Starting comes before the progress check, so a season that opens here can have its
        // levels checked in the same call.
        if (seasonalTicket->CanEventStart()) seasonalTicket->StartEvent();
        if (seasonalTicket->CanPlayerProgress()) seasonalTicket->CheckLevelProgress();
    }

    if (LioraMakeover_ && !LioraMakeover_->hasEnded) {
        LioraMakeover_->CheckEventStatus();
        // CheckEventStatus may just have ended the event, so hasEnded is read a second time before
        // a start is considered.
        if (!LioraMakeover_->hasEnded && !LioraMakeover_->isStarted && LioraMakeover_->IsReadyToStart())
            LioraMakeover_->StartEvent();
    }
}

void LiveOpsService::CheckPlayPopup() {
    auto* popups = KSingletonePopupController::Instance();
    // The request is used up by one call. With a level number of 0 or less it stays pending
    // instead.
    if (shouldOpenPlayPopup && playPopupLevelNumber > 0) {
        shouldOpenPlayPopup = false;
        if (popups)
            popups->ShowPopupLater(KSingletonePopupController::PopupType::PopupLevelPlay, {playPopupLevelNumber});
    }
    if (shouldOpenSeasonalTicketMainPopup) {
        shouldOpenSeasonalTicketMainPopup = false;
        if (popups) popups->ShowPopupLater(KSingletonePopupController::PopupType::PopupSeasonalTicketMain);
    }
}

// Decides whether a delivered edition replaces the stored one. With 5 stored and active, a
// delivered 6 whose forced minimum is 5 must wait, since 5 is not above 5; with a forced minimum
// of 6 it is taken at once. Once the stored edition is inactive, 6 is taken either way. A
// delivered 5 with a forced minimum of 5 or less is refused.
bool LiveOpsService::ShouldUseVersion(const std::optional<LiveEvent>& versionToUse,
                                      const std::optional<LiveEvent>& versionToDeactivate) {
    if (!versionToUse) return false;
    if (!versionToDeactivate) return true;
    // Versions compare by magnitude, so a stored -5 counts as 5.
    const int32_t stored = std::abs(versionToDeactivate->versionNumber);
    if (versionToUse->minimumForcedVersionNumber > stored) return true;
    if (std::abs(versionToUse->versionNumber) > stored) return !versionToDeactivate->isActive;
    return false;
}

void LiveOpsService::SetLegacyLiveOpsData(const std::string& json, LiveEventType eventType) {
    switch (eventType) {
        case LiveEventType::RazoRaviver: {
            if (!RazoRaviver_)
                RazoRaviver_ = std::make_shared<RazoRaviver>(RazoRaviver::LoadEventFromPlayerPrefs());
            auto delivered = engine::JsonRecord::Parse<RazoRaviver>(json);
            // An unreadable delivery throws here, while the seasonal ticket below ignores one.
            if (!delivered) throw std::runtime_error("the beast-hatching configuration does not read: " + delivered.error());
            std::optional<LiveEvent> stored;
            // Stored data that does not parse leaves this empty, and ShouldUseVersion then accepts
            // the delivery.
            if (auto storedEvent = RazoRaviver::Parse(RazoRaviver::GetPlayerPrefsData())) stored = *storedEvent;
            // The event held here keeps running; the stored edition serves from the next start.
            if (ShouldUseVersion(std::optional<LiveEvent>(*delivered), stored)) RazoRaviver::SetPlayerPrefsData(json);
            break;
        }
        case LiveEventType::SeasonalTicket: {
            std::optional<SeasonalTicket> delivered = SeasonalTicket::Parse(json);
            if (!delivered) break;
            if (!seasonalTicket) ReloadSeasonalTicket();
            std::optional<LiveEvent> stored;
            if (auto storedEvent = SeasonalTicket::Parse(SeasonalTicket::GetPlayerPrefsData())) stored = *storedEvent;
            if (!ShouldUseVersion(std::optional<LiveEvent>(*delivered), stored)) break;
            // The creature is checked only after the version test, so a season that would be
            // refused anyway logs no error.
            if (!BeastNames::IsDefined(static_cast<BeastSubType>(delivered->beastRewardSubtype)) ||
                !delivered->IsRazoRaviverBeastRewardValid()) {
                engine::Log::Error("SeasonalTicket: season " + std::to_string(delivered->versionNumber) +
                                   " names a creature the hatching event does not know; the stored season stays");
                break;
            }
            // Storing must come before the reload, which reads the season back from the player
            // prefs.
            SeasonalTicket::SetPlayerPrefsData(json);
            ReloadSeasonalTicket();
            engine::Log::Info("SeasonalTicket: season " + std::to_string(delivered->versionNumber) + " taken");
            break;
        }
        case LiveEventType::LioraMakeover:
            // Only the first successful delivery counts; while an event is held, later ones are
            // dropped.
            if (LioraMakeover_) break;
            LioraMakeover::Initialize(json);
            // The event is built from what Initialize left behind. If that is nothing, the pointer
            // stays null and a later delivery tries again.
            if (auto stored = LioraMakeover::GetData())
                LioraMakeover_ = std::make_shared<LioraMakeover>(*stored);
            break;
        default:
            break;
    }
}
