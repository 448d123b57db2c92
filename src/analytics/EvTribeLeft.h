/*
 * Declares an event that declares no fields itself but inherits them from TribeEventFields beside
 * the event base.
 */
#pragma once

#include <cstdint>
#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"
#include "analytics/TribeEventFields.h"

// The player left a tribe.
class EvTribeLeft : public FHAnalytics::SnowPlowFieldsEvent<EvTribeLeft>, public TribeEventFields {
public:
    EvTribeLeft(std::string tribe_name, std::string tribe_id, bool is_public, int32_t min_level_required, std::string group_id);
};
