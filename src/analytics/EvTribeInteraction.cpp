/*
 * Builds the tribe_interaction event from a type and a group id.
 */
#include "analytics/EvTribeInteraction.h"

#include <utility>

EvTribeInteraction::EvTribeInteraction(std::string type_, std::string group_id_)
    : SnowPlowFieldsEvent("tribe_interaction", "1-0-0", 0),
      type(std::move(type_)),
      group_id(std::move(group_id_)) {}
