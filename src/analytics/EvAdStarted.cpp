/*
 * Passes the event's name and version to one base and moves the advertisement's values into the
 * other.
 */
#include "analytics/EvAdStarted.h"

#include <utility>

namespace FHAnalytics {

EvAdStarted::EvAdStarted(std::string group_id_, std::string placement_, bool rewarded_, std::string crosspromo_)
    : SnowPlowFieldsEvent("ad_started", "1-0-0", 100),
      AdEventFields(std::move(group_id_), std::move(placement_), rewarded_, std::move(crosspromo_)) {}

}  // namespace FHAnalytics
