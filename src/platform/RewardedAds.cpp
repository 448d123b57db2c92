/*
 * Keeps the one rewarded-ads vendor in a ServiceSlot; installing another destroys the old one, so
 * references from RewardedAds() must not be kept across it.
 */
#include "platform/RewardedAds.h"

#include "platform/ServiceSlot.h"

namespace platform {

namespace {
std::unique_ptr<IRewardedAds> MakeDesktopRewardedAds() {
    return std::make_unique<DesktopRewardedAds>();
}
using RewardedSlot = ServiceSlot<IRewardedAds, &MakeDesktopRewardedAds>;
}  // namespace

IRewardedAds& RewardedAds() { return RewardedSlot::Get(); }
void InstallRewardedAds(std::unique_ptr<IRewardedAds> ads) { RewardedSlot::Install(std::move(ads)); }

}  // namespace platform
