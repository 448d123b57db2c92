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
    // An interstitial (unrewarded) advertisement is loaded; vendors without them never are.
    virtual bool IsInterstitialReady() { return false; }
    // Plays one interstitial for `placement`; `onEnd` once it is closed or could not play.
    virtual void ShowInterstitial(const std::string&, std::function<void()> onEnd) {
        if (onEnd) onEnd();
    }
    // Opens the vendor's integration test suite; false for a vendor that has none.
    virtual bool LaunchTestSuite() { return false; }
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

    bool interstitialReady = false;
    int interstitialsShown = 0;

    bool IsRewardedReady() override { return ready; }
    void ShowRewarded(const std::string& placement, std::function<void(bool)> onEnd) override {
        ++shown;
        lastPlacement = placement;
        if (onEnd) onEnd(watchToEnd);
    }
    int testSuitesLaunched = 0;
    bool hasTestSuite = false;
    bool LaunchTestSuite() override {
        if (hasTestSuite) ++testSuitesLaunched;
        return hasTestSuite;
    }
    bool IsInterstitialReady() override { return interstitialReady; }
    void ShowInterstitial(const std::string& placement, std::function<void()> onEnd) override {
        ++interstitialsShown;
        lastPlacement = placement;
        if (onEnd) onEnd();
    }
};

// The vendor the game uses; DesktopRewardedAds until another is installed.
IRewardedAds& RewardedAds();
// Replaces it (nullptr puts the desktop one back).
void InstallRewardedAds(std::unique_ptr<IRewardedAds> ads);

}  // namespace platform
