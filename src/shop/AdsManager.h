#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/TimeSpan.h"
#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/PersistentMonoSingleton.h"
#include "shop/AdPlacement.h"
#include "shop/IAdType.h"

// The advertisement manager: whether advertisements can show on this platform, the rewarded
// videos watched today and the placements with their limits.
class AdsManager : public PersistentMonoSingleton<AdsManager>, public ISelfInstantiatingMonoSingleton {
public:
    // Once, from the start-up; a second call changes nothing.
    void Init();

    // Ads are available, the vendor has a rewarded video ready and placement T may show now.
    template <class T>
    bool IsAdReady(bool isRewarded) const { return IsAdReady(T::Name, isRewarded); }
    // The wait until placement T may show again; zero when ads are unsupported or T is not
    // registered.
    template <class T>
    engine::TimeSpan AdAvailableIn() const { return AdAvailableIn(T::Name); }
    // Plays a video for placement T behind the loading popup; `afterWatchAction` runs after a
    // completed watch, which also starts the placement's cooldown.
    template <class T>
    void PlayAd(std::function<void()> afterWatchAction, bool isRewarded, const std::string& placement) {
        PlayAd(T::Name, std::move(afterWatchAction), isRewarded, placement);
    }

    // Plays placement T when it is ready (a rewarded video, or an interstitial when switched on
    // for this platform); `afterWatchAction` runs after a completed rewarded watch, or after the
    // interstitial has closed. Nothing happens when nothing is ready.
    template <class T>
    void CheckAndPlayAd(std::function<void()> afterWatchAction, bool isRewarded, const std::string& placement) {
        CheckAndPlayAd(T::Name, std::move(afterWatchAction), isRewarded, placement);
    }

    bool IsAdReady(const std::string& placementName, bool isRewarded) const;
    void CheckAndPlayAd(const std::string& placementName, std::function<void()> afterWatchAction, bool isRewarded,
                        const std::string& placement);
    // Interstitials are switched on by the remote settings for the phone the game runs on.
    bool IsInterstitialEnabled() const;
    engine::TimeSpan AdAvailableIn(const std::string& placementName) const;
    void PlayAd(const std::string& placementName, std::function<void()> afterWatchAction, bool isRewarded,
                const std::string& placement);
    // The registered placement of that name, or nullptr.
    AdPlacement* Placement(const std::string& placementName);
    const AdPlacement* Placement(const std::string& placementName) const;
    void RegisterPlacement(const std::string& placementName);
    // One of every advertisement type, each with its placement; again changes nothing.
    void CreateAdTypes();

    std::vector<std::unique_ptr<IAdType>> adTypes;

    bool initialized = false;
    // The platform allows advertisements (never on the desktop, the web build or the PC
    // emulation).
    bool adsAvailable = false;
    int32_t rewardedWatchedToday = 0;
    // A placement capped per evolution stage by the segmentation (the grow advertisement).
    static bool IsStaged(const std::string& placementName);
    // Rewarded ads shown today.
    static int32_t RewardedDailyCount();

private:
    std::map<std::string, AdPlacement> placements_;
};
