/*
 * Joins the event base with the advertisement fields, and declares no data and no JsonFields of
 * its own.
 */
#pragma once

#include <string>

#include "analytics/AdEventFields.h"
#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// An advertisement was closed.
class EvAdClosed : public SnowPlowFieldsEvent<EvAdClosed>, public AdEventFields {
public:
    EvAdClosed(std::string group_id, std::string placement, bool rewarded, std::string crosspromo);
};

}  // namespace FHAnalytics
