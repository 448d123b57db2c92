/*
 * Decides whether an advertisement may show, plays it and books the watch. Init fills a map of
 * placements by name, and the readiness checks, waits and bookings look their limits up there.
 * Rewarded videos go through IsAdReady and PlayAd, while interstitials have their own branch in
 * CheckAndPlayAd. In both cases the vendor reports back through a callback, which records the
 * watch before it runs the caller's action. The day's rewarded count is held here and also written
 * to the player preferences.
 */
#include "shop/AdsManager.h"

#include "analytics/EvAdStarted.h"
#include "analytics/EvAdWatched.h"
#include "analytics/GametunerAnalyticsWrapper.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "foundation/Utils.h"

#include <memory>

#include "colorsort/ads/MovesAd.h"
#include "colorsort/ads/TicketAd.h"
#include "colorsort/ads/UndoAd.h"
#include "colorsort/ads/VialAd.h"
#include "engine/Log.h"
#include "foundation/KGameSettings.h"
#include "foundation/PlatformInfo.h"
#include "platform/RewardedAds.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shop/SegmentationManager.h"

void AdsManager::Init() {
    // Per player: a sign-in brings another player's count.
    rewardedWatchedToday = KPlayerPrefs::GetRewardedWatchedToday();
    // The guard stands after the count, so a repeated call refreshes the count and leaves the
    // platform check and the placements alone.
    if (initialized) return;
    initialized = true;
    adsAvailable = PlatformInfo::DoesPlatformSupportAds();
    RegisterPlacement(GemAd::Name);
    RegisterPlacement(MapRefillAd::Name);
    RegisterPlacement(GardenPotionsAd::Name);
    RegisterPlacement(ChakraAd::Name);
    RegisterPlacement(InterstitialAd::Name);
    RegisterPlacement(RewindAd::Name);
    RegisterPlacement(ArenaRewindAd::Name);
    RegisterPlacement(ReduceCooldownQuestAd::Name);
    RegisterPlacement(SwapQuestAd::Name);
    RegisterPlacement(ArenaRefillAd::Name);
    RegisterPlacement(DailyGoldAd::Name);
    RegisterPlacement(RazoRaviverAd::Name);
    CreateAdTypes();
}

void AdsManager::CreateAdTypes() {
    if (!adTypes.empty()) return;
    adTypes.push_back(std::make_unique<TicketAd>());
    adTypes.push_back(std::make_unique<VialAd>());
    adTypes.push_back(std::make_unique<UndoAd>());
    adTypes.push_back(std::make_unique<MovesAd>());
    // Registered under the string each type reports, so the lookups by name find these placements
    // like the fixed ones.
    for (const auto& type : adTypes) RegisterPlacement(type->adType());
}

void AdsManager::RegisterPlacement(const std::string& placementName) {
    // The name serves as both the key and the constructor argument. An existing placement is kept
    // as it is, and map entries do not move, so pointers from Placement stay valid as more are
    // added.
    placements_.try_emplace(placementName, placementName);
}

AdPlacement* AdsManager::Placement(const std::string& placementName) {
    auto found = placements_.find(placementName);
    return found == placements_.end() ? nullptr : &found->second;
}

const AdPlacement* AdsManager::Placement(const std::string& placementName) const {
    auto found = placements_.find(placementName);
    return found == placements_.end() ? nullptr : &found->second;
}

// Answers for rewarded videos only: with isRewarded false the result is false whatever the
// placement's state.
bool AdsManager::IsAdReady(const std::string& placementName, bool isRewarded) const {
    const AdPlacement* placement = Placement(placementName);
    if (!adsAvailable || !placement || !isRewarded) return false;
    // A staged placement has to pass the segmentation's own cap as well as the cooldown and daily
    // limit below; without a segmentation manager it is not ready.
    if (IsStaged(placementName)) {
        const SegmentationManager* segmentation = SegmentationManager::Instance();
        if (!segmentation || !segmentation->CanShowAd(placementName, true)) return false;
    }
    return platform::RewardedAds().IsRewardedReady() && placement->AvailableIn() <= engine::TimeSpan();
}

engine::TimeSpan AdsManager::AdAvailableIn(const std::string& placementName) const {
    const AdPlacement* placement = Placement(placementName);
    // Zero here also covers unsupported ads and unknown names, so a zero wait alone does not mean
    // that an ad can be played.
    if (!adsAvailable || !placement) return engine::TimeSpan();
    return placement->AvailableIn();
}

// placementName picks the limits and the booking, while placement is the label handed to the
// vendor and the trackers.
void AdsManager::PlayAd(const std::string& placementName, std::function<void()> afterWatchAction, bool isRewarded,
                        const std::string& placement) {
    if (!IsAdReady(placementName, isRewarded)) {
        engine::Log::Warning("Ads: no rewarded video for " + placementName + " now");
        return;
    }
    using Popups = KSingletonePopupController;
    // Opened before the vendor is called, because the callback below closes it, whether or not the
    // video was watched to the end.
    if (auto* popups = Popups::Instance()) popups->ShowPopupOver(Popups::PopupType::PopupLoading);
    // The start and the watch of one ad carry one group id, in both trackers.
    std::string groupId;
    // Without the pipeline neither tracker gets an event and the group id stays empty, but the
    // video still plays.
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance()) {
        groupId = pipeline->GetGroupId("", -1);
        FHAnalytics::GametunerAnalyticsWrapper::TrackAdStarted(groupId, placement, "", Utils::GetCurrentSceneName());
        pipeline->LogEvent(FHAnalytics::EvAdStarted(groupId, placement, true, ""));
    }
    // The callback may run after this call has returned, so it owns copies of the strings and the
    // action, and reaches the manager through a handle.
    platform::RewardedAds().ShowRewarded(
        placement, [self = handle<AdsManager>(), placementName, placement, groupId,
                    action = std::move(afterWatchAction)](bool watched) {
            if (auto* popups = Popups::Instance()) popups->ClosePopupByType(Popups::PopupType::PopupLoading);
            // A video that was broken off costs nothing and gives nothing: no cooldown, no count,
            // no watched event and no action.
            if (!watched) return;
            // Only the booking needs the manager. If it is gone by now, the player still gets what
            // the action grants.
            if (AdsManager* ads = self.get()) {
                if (AdPlacement* p = ads->Placement(placementName)) p->RecordWatch();
                // Raised first and then stored, so memory and preferences hold the same number.
                KPlayerPrefs::SetRewardedWatchedToday(++ads->rewardedWatchedToday);
                if (IsStaged(placementName))
                    if (auto* segmentation = SegmentationManager::Instance())
                        segmentation->UpdateAfterAdWatch(placementName, true);
            }
            if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance()) {
                FHAnalytics::GametunerAnalyticsWrapper::TrackAdWatched(groupId, placement, true, "",
                                                                       Utils::GetCurrentSceneName());
                pipeline->LogEvent(FHAnalytics::EvAdWatched(groupId, placement, true, ""));
            }
            // Runs last, so an action that asks for the wait or the daily count already sees this
            // watch.
            if (action) action();
        });
}

// The comparison is with the placement's string, "WildWonderAd", which differs from the name of
// its struct.
bool AdsManager::IsStaged(const std::string& placementName) { return placementName == RazoRaviverAd::Name; }

int32_t AdsManager::RewardedDailyCount() {
    const AdsManager* ads = Instance();
    // Static, so it can be asked before a manager exists; the stored count answers then.
    return ads ? ads->rewardedWatchedToday : KPlayerPrefs::GetRewardedWatchedToday();
}

bool AdsManager::IsInterstitialEnabled() const {
    if (!adsAvailable) return false;
    // Each phone system has its own switch; on a platform that is neither, interstitials stay off.
    if (PlatformInfo::IsAndroid()) return KGameSettings::InterstitialAndroidEnabled;
    if (PlatformInfo::IsIOS()) return KGameSettings::InterstitialIOSEnabled;
    return false;
}

void AdsManager::CheckAndPlayAd(const std::string& placementName, std::function<void()> afterWatchAction,
                                bool isRewarded, const std::string& placement) {
    if (isRewarded) {
        // Checked here first so that an unready video is passed over silently; PlayAd would log a
        // warning.
        if (IsAdReady(placementName, true)) PlayAd(placementName, std::move(afterWatchAction), true, placement);
        return;
    }
    AdPlacement* limits = Placement(placementName);
    // IsAdReady refuses anything unrewarded, so the switch, the limits and the vendor are checked
    // here. If one of them fails, the action is dropped as well, so the caller cannot count on it
    // to carry on.
    if (!IsInterstitialEnabled() || !limits || limits->AvailableIn() > engine::TimeSpan() ||
        !platform::RewardedAds().IsInterstitialReady())
        return;
    platform::RewardedAds().ShowInterstitial(
        placement, [self = handle<AdsManager>(), placementName, action = std::move(afterWatchAction)] {
            // Starts the cooldown and uses up one of the placement's daily showings, but leaves
            // the rewarded count alone.
            if (AdsManager* ads = self.get())
                if (AdPlacement* p = ads->Placement(placementName)) p->RecordWatch();
            if (action) action();
        });
}
