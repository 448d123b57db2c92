#include "shop/AdsManager.h"

#include "foundation/PlatformInfo.h"
#include "player/KPlayerPrefs.h"

void AdsManager::Init() {
    if (initialized) return;
    initialized = true;
    adsAvailable = PlatformInfo::DoesPlatformSupportAds();
    rewardedWatchedToday = KPlayerPrefs::GetRewardedWatchedToday();
}
