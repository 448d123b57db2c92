/*
 * Fills the record of a started live event from the caller's values, plus the skin setting read
 * while it is built.
 */
#include "analytics/EvEventStarted.h"

#include "foundation/KGameSettings.h"
#include "foundation/KSpecialSkinEdition.h"

namespace FHAnalytics {

// version comes before event_counter here, though the members are the other way round: passing 3,
// 7 gives version 3 and event_counter 7.
EvEventStarted::EvEventStarted(std::string event_type_, std::string event_name_, int32_t version_,
                               int32_t event_counter_, bool user_journey_, std::string league_,
                               std::string group_id_)
    : SnowPlowFieldsEvent("event_started", "1-0-1", 100),
      event_type(std::move(event_type_)),
      event_name(std::move(event_name_)),
      event_counter(event_counter_),
      version(version_),
      user_journey(user_journey_),
      skin(KSpecialSkinEdition::Name(KGameSettings::Skin)),
      league(std::move(league_)),
      group_id(std::move(group_id_)) {}

}  // namespace FHAnalytics
