/*
 * Builds the unlimited_lives_activated event; the seconds added and the new end time are stored as
 * given, neither derived from the other.
 */
#include "analytics/EvUnlimitedLivesActivated.h"

namespace FHAnalytics {

EvUnlimitedLivesActivated::EvUnlimitedLivesActivated(std::string unlimited_lives_active_,
                                                     int32_t seconds_added_, int64_t expiration_time_)
    : SnowPlowFieldsEvent("unlimited_lives_activated", "1-0-0", 0),
      unlimited_lives_active(std::move(unlimited_lives_active_)),
      seconds_added(seconds_added_),
      expiration_time(expiration_time_) {}

}  // namespace FHAnalytics
