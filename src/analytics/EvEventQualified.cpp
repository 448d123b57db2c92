/*
 * Fills the qualification record from three texts, which are taken by value and moved into the
 * members.
 */
#include "analytics/EvEventQualified.h"

#include <utility>

EvEventQualified::EvEventQualified(std::string event_type_, std::string event_name_, std::string group_id_)
    : SnowPlowFieldsEvent("event_qualified", "1-0-0", 0),
      event_type(std::move(event_type_)),
      event_name(std::move(event_name_)),
      group_id(std::move(group_id_)) {}
