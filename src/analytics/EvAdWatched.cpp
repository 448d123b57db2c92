/*
 * Hands the name and version to the event base and the four advertisement values to AdEventFields.
 */
#include "analytics/EvAdWatched.h"

#include <utility>

namespace FHAnalytics {

EvAdWatched::EvAdWatched(std::string group_id_, std::string placement_, bool rewarded_, std::string crosspromo_)
    : SnowPlowFieldsEvent("ad_watched", "1-0-0", 100),
      AdEventFields(std::move(group_id_), std::move(placement_), rewarded_, std::move(crosspromo_)) {}

}  // namespace FHAnalytics
