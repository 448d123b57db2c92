#pragma once

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// A level's data, with no fields of its own yet: the event alone is sent.
class EvLevelData : public SnowPlowFieldsEvent<EvLevelData> {
public:
    EvLevelData() : SnowPlowFieldsEvent("level_data", "1-0-0", 0) {}

    template <class F>
    void JsonFields(F&) {}
};

}  // namespace FHAnalytics
