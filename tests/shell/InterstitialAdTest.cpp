// Interstitials between screens: only on a phone whose remote switch is on, with one loaded and
// the placement's cooldown over.
#include <gtest/gtest.h>

#include "foundation/KGameSettings.h"
#include "foundation/PlatformInfo.h"
#include "shop/AdPlacement.h"
#include "shop/AdsManager.h"
#include "support/HeaderFixture.h"
#include "support/PlayerStateFixture.h"

namespace {

using Platform = PlatformInfo::Platform;

class InterstitialAdTest : public testsupport::PlayerStateTest, protected testsupport::HeaderRig {
protected:
    // The platform and the switches are static and would outlive the test object, so both are put
    // back here for whichever test runs next in the process.
    ~InterstitialAdTest() override {
        PlatformInfo::ResetForTests();
        KGameSettings::ResetForTests();
    }
};

TEST_F(InterstitialAdTest, OnlyAPhoneWithItsSwitchOnAndOneLoadedShowsIt) {
    struct Case {
        const char* what;
        Platform platform;
        bool android;
        bool ios;
        bool available;
        bool loaded;
        bool shown;
    };
    // The two "switched off" rows leave the other phone's switch on, so a mix-up of the switches
    // would show an advertisement and fail. Desktop and web have everything on, which leaves the
    // platform as the one reason to refuse.
    const Case cases[] = {
        {"android", Platform::Android, true, false, true, true, true},
        {"ios", Platform::IOS, false, true, true, true, true},
        {"android switched off", Platform::Android, false, true, true, true, false},
        {"ios switched off", Platform::IOS, true, false, true, true, false},
        {"desktop", Platform::Desktop, true, true, true, true, false},
        {"web", Platform::Web, true, true, true, true, false},
        {"nothing loaded", Platform::Android, true, true, true, false, false},
        {"no advertisements here", Platform::Android, true, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlatformInfo::SetPlatform(c.platform);
        KGameSettings::InterstitialAndroidEnabled = c.android;
        KGameSettings::InterstitialIOSEnabled = c.ios;
        // One fixture serves all rows, so every input is assigned anew and the counter goes back
        // to zero; otherwise a row would inherit the result of the row before it.
        ads->adsAvailable = c.available;
        videos->interstitialReady = c.loaded;
        videos->interstitialsShown = 0;
        int after = 0;
        ads->CheckAndPlayAd<InterstitialAd>([&after] { ++after; }, false, "test");
        EXPECT_EQ(videos->interstitialsShown, c.shown ? 1 : 0);
        // The callback runs once after a shown interstitial and not at all after a refused one, so
        // a caller can't count on it to carry the game forward.
        EXPECT_EQ(after, c.shown ? 1 : 0);
        EXPECT_EQ(videos->shown, 0) << "never a rewarded video";
    }
}

TEST_F(InterstitialAdTest, ThePlacementsCooldownHoldsTheNextOne) {
    PlatformInfo::SetPlatform(Platform::Android);
    KGameSettings::InterstitialAndroidEnabled = true;
    videos->interstitialReady = true;
    ads->Placement(InterstitialAd::Name)->SetDataForTests(AdPlacement::Limits{600, -1});
    ads->CheckAndPlayAd<InterstitialAd>({}, false, "test");
    // No time is moved between the two calls, so the second falls inside the placement's limit and
    // the count stays at 1.
    ads->CheckAndPlayAd<InterstitialAd>({}, false, "test");
    EXPECT_EQ(videos->interstitialsShown, 1);
}

}  // namespace
