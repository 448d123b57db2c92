/*
 * Sets up rewarded videos and analytics with test doubles: a fake ad provider, reached through a
 * raw pointer, and a recorder that writes into the rig's calls.
 */
#include "support/HeaderFixture.h"

#include <memory>

#include "analytics/KAnalyticsController.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"

namespace testsupport {

HeaderRig::HeaderRig() {
    auto fake = std::make_unique<platform::FakeRewardedAds>();
    // Taken before the move, since ownership passes to the platform layer; the pointer must not be
    // used once the destructor has uninstalled the fake.
    videos = fake.get();
    platform::InstallRewardedAds(std::move(fake));
    ads = AdsManager::Instance();
    ads->Init();
    ads->adsAvailable = true;
    KPlayerPrefs::SetPrivacyPolicyAccepted(true);
    KAnalyticsController::Instance()->AddAnalytics(std::make_unique<RecordingAnalytics>(calls));
}

HeaderRig::~HeaderRig() {
    if (ads) ads->adsAvailable = false;
    platform::InstallRewardedAds(nullptr);
    KPlayer::maxLives = 5;
}

}  // namespace testsupport
