/*
 * Declares an event of four text fields, which JsonFields hands to a visitor one by one under
 * their JSON names.
 */
#pragma once

#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

// The player did something with a quest: "Clicked", "Activated", "Switch Quest".
class EvQuestInteraction : public FHAnalytics::SnowPlowFieldsEvent<EvQuestInteraction> {
public:
    EvQuestInteraction(std::string quest_name, std::string type, std::string group_id);

    std::string quest_name;
    std::string game_mode;
    std::string type;
    std::string group_id;

    // F needs only a field(name, value) call. It receives the fields in the order written here.
    template <class F>
    void JsonFields(F& f) {
        f.field("quest_name", quest_name);
        f.field("game_mode", game_mode);
        f.field("type", type);
        f.field("group_id", group_id);
    }
};
