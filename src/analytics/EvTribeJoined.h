/*
 * Declares an event whose data comes from the TribeEventFields base, which leaves only the
 * constructor to add here.
 */
#pragma once

#include <cstdint>
#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"
#include "analytics/TribeEventFields.h"

// The player joined a tribe.
class EvTribeJoined : public FHAnalytics::SnowPlowFieldsEvent<EvTribeJoined>, public TribeEventFields {
public:
    EvTribeJoined(std::string tribe_name, std::string tribe_id, bool is_public, int32_t min_level_required, std::string group_id);
};
