/*
 * Describes a live event at its start for the player. All but the skin comes from the caller, and
 * JsonFields pairs the members with their JSON keys.
 */
#pragma once

#include <cstdint>
#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// A live event started for the player; its skin is the seasonal edition in force.
class EvEventStarted : public SnowPlowFieldsEvent<EvEventStarted> {
public:
    // version and event_counter share a type, so swapping them still compiles.
    EvEventStarted(std::string event_type, std::string event_name, int32_t version, int32_t event_counter,
                   bool user_journey, std::string league, std::string group_id);

    std::string event_type;
    std::string event_name;
    int32_t event_counter = 0;
    int32_t version = 0;
    bool user_journey = false;
    // Not a parameter: the constructor turns the current skin setting into its name, and a later
    // change of setting does not reach this record.
    std::string skin;
    std::string league;
    std::string group_id;

    template <class F>
    void JsonFields(F& f) {
        f.field("event_type", event_type);
        f.field("event_name", event_name);
        f.field("event_counter", event_counter);
        f.field("version", version);
        f.field("user_journey", user_journey);
        f.field("skin", skin);
        f.field("league", league);
        f.field("group_id", group_id);
    }
};

}  // namespace FHAnalytics
