/*
 * Carries how a live event ended for the player. The constructor sets the members once, and
 * JsonFields later hands them to a visitor under their JSON keys.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// A live event ended for the player. Its skin is never filled, so it is not sent.
class EvEventEnded : public SnowPlowFieldsEvent<EvEventEnded> {
public:
    EvEventEnded(std::string event_type, std::string event_name, bool user_journey, std::string league,
                 int32_t ranking, int32_t movement, int32_t peers, std::string group_id, int32_t score);

    std::string event_type;
    std::string event_name;
    bool user_journey = false;
    // An optional, so that no value can be told from an empty text.
    std::optional<std::string> skin;
    std::string league;
    int32_t ranking = 0;
    int32_t movement = 0;
    int32_t peers = 0;
    std::string group_id;
    int32_t score = 0;

    // A new member also needs a line here, or the visitor does not see it. Keys are written out by
    // hand, so renaming a member leaves its key unchanged.
    template <class F>
    void JsonFields(F& f) {
        f.field("event_type", event_type);
        f.field("event_name", event_name);
        f.field("user_journey", user_journey);
        f.field("skin", skin);
        f.field("league", league);
        f.field("ranking", ranking);
        f.field("movement", movement);
        f.field("peers", peers);
        f.field("group_id", group_id);
        f.field("score", score);
    }
};

}  // namespace FHAnalytics
