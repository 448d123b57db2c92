/*
 * Builds the unlimited_plb_activated event from the source, the booster, the seconds added and the
 * end time, without checking one against another.
 */
#include "analytics/EvUnlimitedPLBActivated.h"

namespace FHAnalytics {

EvUnlimitedPLBActivated::EvUnlimitedPLBActivated(std::string source_, std::string booster_id_,
                                                 int32_t seconds_added_, int64_t expiration_time_)
    : SnowPlowFieldsEvent("unlimited_plb_activated", "1-0-0", 0),
      source(std::move(source_)),
      booster_id(std::move(booster_id_)),
      seconds_added(seconds_added_),
      expiration_time(expiration_time_) {}

}  // namespace FHAnalytics
