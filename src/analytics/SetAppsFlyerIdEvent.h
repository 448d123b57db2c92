#pragma once

#include <cstdint>
#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// The attribution SDK's id of this install, so the collector can join the two.
class SetAppsFlyerIdEvent : public SnowPlowFieldsEvent<SetAppsFlyerIdEvent> {
public:
    explicit SetAppsFlyerIdEvent(std::string appsflyer_id);

    std::string appsflyer_id;

    template <class F>
    void JsonFields(F& f) {
        f.field("appsflyer_id", appsflyer_id);
    }
};

}  // namespace FHAnalytics
