#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

// The advertisement vendor's rewarded videos.
class IRewardedAds {
public:
    virtual ~IRewardedAds() = default;
    // A rewarded video is loaded and can start now.
    virtual bool IsRewardedReady() = 0;
    // Plays one rewarded video for `placement`; `onEnd(true)` once it was watched to the end,
    // `onEnd(false)` when it was skipped or could not play.
    virtual void ShowRewarded(const std::string& placement, std::function<void(bool watched)> onEnd) = 0;
    // The vendor's interstitials; a vendor without them never has one ready.
    virtual bool IsInterstitialReady() { return false; }
    virtual void ShowInterstitial(const std::string& /*placement*/, std::function<void(bool shown)> onEnd) {
        if (onEnd) onEnd(false);
    }
};

// The desktop has no advertisement vendor: nothing is ever ready and a request ends unwatched.
class DesktopRewardedAds : public IRewardedAds {
public:
    bool IsRewardedReady() override { return false; }
    void ShowRewarded(const std::string&, std::function<void(bool)> onEnd) override {
        if (onEnd) onEnd(false);
    }
};

// Rewarded videos the test controls: ready or not, and watched to the end or skipped.
class FakeRewardedAds : public IRewardedAds {
public:
    bool ready = true;
    bool watchToEnd = true;
    int shown = 0;
    std::string lastPlacement;

    bool interstitialReady = true;
    int interstitialsShown = 0;

    bool IsRewardedReady() override { return ready; }
    void ShowRewarded(const std::string& placement, std::function<void(bool)> onEnd) override {
        ++shown;
        lastPlacement = placement;
        if (onEnd) onEnd(watchToEnd);
    }
    bool IsInterstitialReady() override { return interstitialReady; }
    void ShowInterstitial(const std::string& placement, std::function<void(bool)> onEnd) override {
        ++interstitialsShown;
        lastPlacement = placement;
        if (onEnd) onEnd(true);
    }
};

// The vendor the game uses; DesktopRewardedAds until another is installed.
IRewardedAds& RewardedAds();
// Replaces it (nullptr puts the desktop one back).
void InstallRewardedAds(std::unique_ptr<IRewardedAds> ads);

}  // namespace platform
