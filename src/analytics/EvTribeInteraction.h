/*
 * Declares an event of two strings, the kind of interaction and the group id, which JsonFields
 * passes to a visitor in that order.
 */
#pragma once

#include <cstdint>
#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

// The player did something in the tribe screens.
class EvTribeInteraction : public FHAnalytics::SnowPlowFieldsEvent<EvTribeInteraction> {
public:
    EvTribeInteraction(std::string type, std::string group_id);

    std::string type;
    std::string group_id;

    template <class F>
    void JsonFields(F& f) {
        f.field("type", type);
        f.field("group_id", group_id);
    }
};
