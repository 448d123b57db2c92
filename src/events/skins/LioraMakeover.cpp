/*
 * Keeps the makeover event as one stored record and moves it through its stages: delivered,
 * started, active, ended. Initialize stores a delivered event; IsReadyToStart, StartEvent,
 * UpdateAndCheckActiveStatus and CheckEventStatus then work on a loaded object, and EndEvent
 * closes it. Save writes the whole object under a single key, so an older copy saved late
 * overwrites whatever a newer one stored. Analytics go out at the start and at the end, after the
 * save in both cases.
 */
#include "events/skins/LioraMakeover.h"

#include "analytics/EvEventEnded.h"
#include "analytics/EvEventStarted.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "events/skins/PlayerSkinData.h"
#include "events/skins/PlayerSkinSelection.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "liveops/LiveOpsService.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

constexpr const char* kEventType = "MapNormal";
constexpr const char* kEventName = "Makeover";

}  // namespace

void LioraMakeover::Initialize(const std::string& data) {
    auto parsed = engine::JsonRecord::Parse<LioraMakeover>(data);
    if (!parsed) {
        engine::Log::Error("LioraMakeover serialization failed: " + parsed.error());
        return;
    }
    auto stored = GetData();
    // A repeated delivery of the stored version stops here, leaving progress and the active skin
    // offer untouched. The versions are compared for equality only, so a lower number also
    // replaces the stored event.
    if (stored && stored->versionNumber == parsed->versionNumber) return;
    // Only the backend's own members are taken; the player's progress starts from nothing.
    LioraMakeover fresh;
    fresh.versionNumber = parsed->versionNumber;
    fresh.activationStartTime = parsed->activationStartTime;
    fresh.activationEndTime = parsed->activationEndTime;
    fresh.eventEndTime = parsed->eventEndTime;
    fresh.durationHours = parsed->durationHours;
    fresh.minLevel = parsed->minLevel;
    fresh.AvailableSkins = parsed->AvailableSkins;
    fresh.SkinOffer = parsed->SkinOffer;
    fresh.priceDiscountPercent = parsed->priceDiscountPercent;
    fresh.Save();
    PlayerSkinData::SkinData().ChangeActiveSkinOffer(fresh.SkinOffer);
}

std::optional<LioraMakeover> LioraMakeover::GetData() {
    return KPlayerPrefs::GetCollectableData<LioraMakeover>(eventKey);
}

void LioraMakeover::Save() const {
    KPlayerPrefs::SetCollectableData(eventKey, *this);
}

bool LioraMakeover::UpdateAndCheckActiveStatus() {
    // Ending is tested first because EndEvent leaves isStarted set; without this order an ended
    // event could be switched on again by the level check.
    if (hasEnded) {
        if (isActive) {
            isActive = false;
            Save();
        }
    } else if (isStarted && !isActive && KPlayer::GetLevelScoresCount() >= minLevel) {
        isActive = true;
        Save();
    }
    return isActive;
}

bool LioraMakeover::SkinExists(const std::string& id) {
    return PlayerSkinData::FindSkin(id) != nullptr;
}

bool LioraMakeover::IsReadyToStart() const {
    if (isStarted) return false;
    const engine::DateTime now = TimeProvider::Current().Now();
    // The window includes its start and excludes its end: for 10:00 to 12:00, a clock at exactly
    // 10:00 passes and one at 12:00 does not.
    if (now < activationStartTime || now >= activationEndTime) return false;
    return !SkinOffer.empty() && SkinExists(SkinOffer) && !PlayerSkinData::IsSkinSetComplete(SkinOffer);
}

void LioraMakeover::CheckEventStatus() {
    if (hasEnded) return;
    if (eventEndTime <= TimeProvider::Current().Now() || PlayerSkinData::IsSkinSetComplete(SkinOffer))
        EndEvent();
}

void LioraMakeover::StartEvent() {
    isStarted = true;
    hasEnded = false;
    Save();
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvEventStarted(kEventType, kEventName, versionNumber, 0, false, "",
                                                       pipeline->GetGroupId("", -1)));
}

void LioraMakeover::EndEvent() {
    // The flag is saved with the event, so analytics and OnEventEnd are not repeated by later
    // calls, even on an object loaded again from storage.
    if (hasEnded) return;
    hasEnded = true;
    isActive = false;
    std::vector<std::string> purchased;
    // Gathers the owned items of each skin except the default one and those the catalogue does not
    // know. The list is therefore not limited to SkinOffer.
    for (const auto& [skin, items] : PlayerSkinData::SkinData().OwnedSkins)
        if (skin != PlayerSkinData::defaultSkinID && PlayerSkinData::FindSkin(skin))
            purchased.insert(purchased.end(), items.begin(), items.end());
    // Saved before the listeners run, so one that calls GetData already sees the ended event.
    Save();
    if (auto* hub = KAnalyticsController::Instance()) {
        hub->EvMakeoveritemsPurchased(purchased);
        hub->EvMakeoverUsedSkins(PlayerSkinData::SkinData().UsedSkins);
    }
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvEventEnded(kEventType, kEventName, false, "", 0, 0, 0,
                                                     pipeline->GetGroupId("", -1), 0));
    OnEventEnd.Invoke(*this);
}

void LioraMakeover::InitializeOnMap() {
    IsInitializedOnMap = true;
    Save();
}

void LioraMakeover::InitializedTutorial(std::function<void()> callback) {
    // None of the early returns runs `callback`, so a caller must not count on it to continue its
    // own flow.
    if (IsTutorialICompleted || !engine::World::HasCurrent()) return;
    PlayerSkinSelection* selection = engine::World::Current().FindObjectOfType<PlayerSkinSelection>();
    if (!selection) return;
    PlayerSkinData::ChangeCurrentSkin(SkinOffer);
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    // The tap comes after this call returned: the held event (or, without one, the stored one)
    // is marked, never a pointer kept across frames.
    std::function<void()> tapped = [callback = std::move(callback)] {
        LiveOpsService* liveOps = LiveOpsService::Instance();
        if (liveOps && liveOps->LioraMakeover_) {
            liveOps->LioraMakeover_->IsTutorialICompleted = true;
            liveOps->LioraMakeover_->Save();
        } else if (std::optional<LioraMakeover> stored = GetData()) {
            stored->IsTutorialICompleted = true;
            stored->Save();
        }
        // Runs after the mark is saved but before the popup is hidden, so the callback finds the
        // tutorial done while the spotlight popup has not yet been told to close.
        if (callback) callback();
        if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
    };
    popups->ShowPopupNext(KSingletonePopupController::PopupType::PopupTutorialSpotlight,
                          {selection->makeoverSpotlightPoint, tapped});
}

int32_t LioraMakeover::GetDiscountDisplayPrice(int32_t price) const {
    if (priceDiscountPercent >= 100) return price;
    // Works back from the reduced price to the full one. A price of 100 at 30 percent gives 100 /
    // 70 * 100 = 142.86, which the cast cuts to 142. The test above keeps the divisor at 1 or
    // more.
    const float shown = 100.0f / static_cast<float>(100 - priceDiscountPercent) * static_cast<float>(price);
    return static_cast<int32_t>(shown);
}

void LioraMakeover::SetTestEvent() const {
    throw NotImplementedException("LioraMakeover::SetTestEvent");
}

void LioraMakeover::EventStarted() const {
    throw NotImplementedException("LioraMakeover::EventStarted");
}

std::string LioraMakeover::GetPlayerPrefsData() const {
    throw NotImplementedException("LioraMakeover::GetPlayerPrefsData");
}

void LioraMakeover::SetPlayerPrefsData(const std::string&) const {
    throw NotImplementedException("LioraMakeover::SetPlayerPrefsData");
}
