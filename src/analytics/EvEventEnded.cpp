/*
 * Fills the record of an ended live event from the caller's values, taking over the texts by move.
 */
#include "analytics/EvEventEnded.h"

#include <utility>

namespace FHAnalytics {

// skin is missing from this list on purpose of its type: an optional left alone starts out empty.
EvEventEnded::EvEventEnded(std::string event_type_, std::string event_name_, bool user_journey_,
                           std::string league_, int32_t ranking_, int32_t movement_, int32_t peers_,
                           std::string group_id_, int32_t score_)
    : SnowPlowFieldsEvent("event_ended", "1-0-2", 100),
      event_type(std::move(event_type_)),
      event_name(std::move(event_name_)),
      user_journey(user_journey_),
      league(std::move(league_)),
      ranking(ranking_),
      movement(movement_),
      peers(peers_),
      group_id(std::move(group_id_)),
      score(score_) {}

}  // namespace FHAnalytics
