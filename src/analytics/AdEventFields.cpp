/*
 * Builds the shared part of an advertisement record from the caller's four values plus two read
 * from the running game.
 */
#include "analytics/AdEventFields.h"

#include <utility>

#include "foundation/Utils.h"
#include "shop/AdsManager.h"

namespace FHAnalytics {

// The count taken is the rewarded one even when rewarded_ is false.
AdEventFields::AdEventFields(std::string group_id_, std::string placement_, bool rewarded_, std::string crosspromo_)
    : group_id(std::move(group_id_)),
      placement(std::move(placement_)),
      screen(Utils::GetCurrentSceneName()),
      rewarded(rewarded_),
      daily_count(AdsManager::RewardedDailyCount()),
      crosspromo(std::move(crosspromo_)) {}

}  // namespace FHAnalytics
