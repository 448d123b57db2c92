/*
 * Declares an event that joins the event base with the fields shared through TribeEventFields, so
 * it adds only a constructor.
 */
#pragma once

#include <cstdint>
#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"
#include "analytics/TribeEventFields.h"

// The player created a tribe.
class EvTribeCreated : public FHAnalytics::SnowPlowFieldsEvent<EvTribeCreated>, public TribeEventFields {
public:
    EvTribeCreated(std::string tribe_name, std::string tribe_id, bool is_public, int32_t min_level_required, std::string group_id);
};
