/*
 * Builds the tribe_left event and passes all five arguments on to TribeEventFields, which holds
 * the event's data.
 */
#include "analytics/EvTribeLeft.h"

#include <utility>

EvTribeLeft::EvTribeLeft(std::string tribe_name_, std::string tribe_id_, bool is_public_, int32_t min_level_required_, std::string group_id_)
    : SnowPlowFieldsEvent("tribe_left", "1-0-0", 0),
      TribeEventFields(std::move(tribe_name_), std::move(tribe_id_), is_public_, min_level_required_, std::move(group_id_)) {}
