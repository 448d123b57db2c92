/*
 * Holds which live event the player qualified for and lists it for a JSON visitor. The class is in
 * the global namespace, so its base is named with FHAnalytics.
 */
#pragma once

#include <cstdint>
#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

// The player qualified for a live event.
class EvEventQualified : public FHAnalytics::SnowPlowFieldsEvent<EvEventQualified> {
public:
    EvEventQualified(std::string event_type, std::string event_name, std::string group_id);

    std::string event_type;
    std::string event_name;
    std::string group_id;

    template <class F>
    void JsonFields(F& f) {
        f.field("event_type", event_type);
        f.field("event_name", event_name);
        f.field("group_id", group_id);
    }
};
