#pragma once

#include <cstdint>
#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// A quest was finished: where it started and ended, and how far the player is.
class EvQuestCompleted : public SnowPlowFieldsEvent<EvQuestCompleted> {
public:
    EvQuestCompleted(std::string quest_name, std::string game_mode, int32_t start_level, int32_t end_level,
                     std::string group_id);

    std::string group_id;
    std::string quest_name;
    std::string game_mode;
    int32_t start_level;
    int32_t end_level;
    int32_t total_level;

    template <class F>
    void JsonFields(F& f) {
        f.field("group_id", group_id);
        f.field("quest_name", quest_name);
        f.field("game_mode", game_mode);
        f.field("start_level", start_level);
        f.field("end_level", end_level);
        f.field("total_level", total_level);
    }
};

}  // namespace FHAnalytics
