#pragma once

#include <string>

#include "analytics/AdEventFields.h"
#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// A rewarded advertisement was watched to its end.
class EvAdWatched : public SnowPlowFieldsEvent<EvAdWatched>, public AdEventFields {
public:
    EvAdWatched(std::string group_id, std::string placement, bool rewarded, std::string crosspromo);
};

}  // namespace FHAnalytics
