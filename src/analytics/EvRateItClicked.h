#pragma once

#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// The player chose to rate the game in the store.
class EvRateItClicked : public SnowPlowFieldsEvent<EvRateItClicked> {
public:
    explicit EvRateItClicked(std::string group_id);

    std::string group_id;

    template <class F>
    void JsonFields(F& f) {
        f.field("group_id", group_id);
    }
};

}  // namespace FHAnalytics
