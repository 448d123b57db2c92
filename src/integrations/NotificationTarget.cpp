/*
 * Decides whether the player belongs to one target group from the segmentation value, watched-ad
 * count, garden upgrades or chain offer as they stand at the call; nothing is cached here.
 */
#include "integrations/NotificationTarget.h"

#include "liveops/LiveOpsService.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shop/offers/ChainOffer.h"

using Fernhollow::Notifications::NotificationTargetStatus;

bool NotificationTarget::ChainOfferNotClaimed() {
    LiveOpsService* liveOps = LiveOpsService::Instance();
    ChainOffer* offer = liveOps ? liveOps->GetOffer<ChainOffer>() : nullptr;
    return offer && offer->ShopContent && offer->ShopContent->CurrentOfferIndex < 1;
}

bool NotificationTarget::Check(NotificationTargetStatus status) {
    switch (status) {
        case NotificationTargetStatus::Active:
        case NotificationTargetStatus::Inactive:
        case NotificationTargetStatus::QuestPlayer:
        case NotificationTargetStatus::None: return true;
        // Payer and NonPayer split at 0, so exactly one holds for a given value; the two ad groups
        // split their count the same way.
        case NotificationTargetStatus::Payer: return KPlayer::Segmentation() > 0;
        case NotificationTargetStatus::NonPayer: return KPlayer::Segmentation() <= 0;
        case NotificationTargetStatus::NeverWatchedAnAd: return KPlayerPrefs::GetLifeTimeWatchedRewardedAd() <= 0;
        case NotificationTargetStatus::AdWatched: return KPlayerPrefs::GetLifeTimeWatchedRewardedAd() > 0;
        // Begins at the third upgrade: a total of 2 fails, 3 passes.
        case NotificationTargetStatus::GardenBuilder: return KPlayer::garden.totalUpgrades > 2;
        case NotificationTargetStatus::ChainOfferNotClaimed: return ChainOfferNotClaimed();
    }
    // Reached by a value outside the named ones, which matches nobody.
    return false;
}
