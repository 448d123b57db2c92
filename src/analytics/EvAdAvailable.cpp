/*
 * Names the event and moves the caller's play_ad text into it.
 */
#include "analytics/EvAdAvailable.h"

#include <utility>

namespace FHAnalytics {

EvAdAvailable::EvAdAvailable(std::string play_ad_)
    : SnowPlowFieldsEvent("ad_available", "1-0-0", 0),
      play_ad(std::move(play_ad_)) {}

}  // namespace FHAnalytics
