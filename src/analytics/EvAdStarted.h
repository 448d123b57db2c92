/*
 * Declares an event with two bases: one receives its name and version, the other the four
 * constructor values.
 */
#pragma once

#include <string>

#include "analytics/AdEventFields.h"
#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// A rewarded advertisement started playing.
class EvAdStarted : public SnowPlowFieldsEvent<EvAdStarted>, public AdEventFields {
public:
    EvAdStarted(std::string group_id, std::string placement, bool rewarded, std::string crosspromo);
};

}  // namespace FHAnalytics
