/*
 * Decides when the treasure-map offer may appear and keeps its configuration and the player's
 * subscription state. A delivered configuration is stored on the device and read back at the next
 * start; the offer's window is computed from it and the install date. Both ways of showing the
 * offer pass the same readiness check, and state changes go through one setter that tells the
 * listeners.
 */
#include "shop/TreasureMap.h"

#include "foundation/TimeConverter.h"

#include "backend/api/KDBWebService.h"
#include "foundation/KGameSettings.h"
#include "foundation/PlatformInfo.h"
#include "foundation/TimeProvider.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"

void TreasureMapSubscription::SetState(int32_t newState) {
    if (newState == state) return;
    // Stored before the listeners run, so one that reads the subscription sees the new state.
    state = newState;
    OnSubscriptionChanged.Invoke(newState);
}

int32_t TreasureMapSubscription::GetTotalCollectedChapters() const {
    int32_t total = 0;
    for (const TreasureMapChapter& chapter : chapters) total += chapter.passed && chapter.collected;
    return total;
}

bool TreasureMapConfig::IsInABGroup(int32_t group) const {
    const TreasureMapSubscription& subscription = TreasureMap::Instance().Subscription;
    if (!subscription.IsActive()) return false;
    const size_t chapters = subscription.chapters.size();
    // The group follows from the map's length: an active map of 5 chapters answers true for group
    // 1 only, any other length for neither 1 nor 2 unless it is 10.
    return (group == 1 && chapters == 5) || (group == 2 && chapters == 10);
}

void TreasureMap::Init() {
    TreasureMap& map = Instance();
    // With nothing stored the defaults stay, including version 0.
    if (auto stored = KPlayerPrefs::GetCollectableData<TreasureMapConfig>(TreasureMapConfig::storeKey))
        map.Config = *stored;
    map.initialized = true;
}

bool TreasureMap::IsTreasureMapEnabled() {
    return !PlatformInfo::IsWebGLPlatform() && KGameSettings::treasureMapOfferEnabled;
}

engine::DateTime TreasureMap::GetExpirationDate() {
    const TreasureMapConfig& config = Instance().Config;
    // With the default 24 and 72 hours the offer ends 96 hours after the install.
    return KPlayer::installDate + config.requiredPlayTime + config.activationDuration;
}

bool TreasureMap::IsReadyToShowOffer() {
    const TreasureMap& map = Instance();
    // A completed map counts as purchased too, so finishing it does not bring the offer back.
    if (!IsTreasureMapEnabled() || !map.Config.inTestGroup || map.IsPurchased()) return false;
    const engine::DateTime now = TimeProvider::Current().Now();
    // The start belongs to the window, the end does not.
    return now >= KPlayer::installDate + map.Config.requiredPlayTime && now < GetExpirationDate();
}

void TreasureMap::ShowOfferNow() {
    if (!IsReadyToShowOffer()) return;
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    if (popups->IsAnyPopupOpened()) popups->HidePopup();
    popups->ShowPopupNow(KSingletonePopupController::PopupType::PopupTreasureMapOffer);
}

void TreasureMap::CheckOfferOncePerDay() {
    if (!IsReadyToShowOffer()) return;
    // The time of day is dropped, so the text stays equal for the whole day.
    const std::string today = TimeConverter::ToStoredText(TimeProvider::Current().Now().Date());
    if (KPlayerPrefs::GetString(offerDayKey) == today) return;
    KPlayerPrefs::SetString(offerDayKey, today);
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupLater(KSingletonePopupController::PopupType::PopupTreasureMapOffer);
}

bool TreasureMapSubscription::FindUncollectedReward(TreasureMapChapter& chapter) const {
    for (const TreasureMapChapter& each : chapters)
        if (each.passed && !each.collected) {
            // The caller gets a copy; with no match its argument is left untouched.
            chapter = each;
            return true;
        }
    return false;
}

void TreasureMapConfig::Init(const std::string& json) {
    if (!TreasureMap::IsTreasureMapEnabled()) return;
    auto parsed = engine::JsonRecord::Parse<TreasureMapConfig>(json);
    if (!parsed) {
        engine::Log::Error("The treasure map's configuration does not read: " + parsed.error());
        return;
    }
    auto stored = KPlayerPrefs::GetCollectableData<TreasureMapConfig>(storeKey);
    // Compared for difference, not order, so a lower version number also replaces the stored one.
    if (stored && stored->version == parsed->version) return;
    *this = *parsed;
    KPlayerPrefs::SetCollectableData(storeKey, *this);
}

void TreasureMapSubscription::OnFacebookSignIn() {
    if (!TreasureMap::IsTreasureMapEnabled()) return;
    KDBWebService* backend = KDBWebService::Instance();
    if (!backend) return;
    // No answer keeps the subscription the device had.
    backend->GetTreasureMapData([](const std::optional<TreasureMapSubscription>& remote) {
        // Going through SetState, listeners hear of it only when the state differs.
        if (remote) TreasureMap::Instance().Subscription.SetState(remote->state);
    });
}
