#pragma once

#include <cstdint>
#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// A level was started. Also stores the start time that the level's end reports against.
class EvLevelStarted : public SnowPlowFieldsEvent<EvLevelStarted> {
public:
    EvLevelStarted(int32_t level, std::string group_id);

    int32_t level;
    std::string group_id;
    bool is_unlimited_lives_active;
    bool replay;
    bool easy_mode;
    std::string game_mode;

    template <class F>
    void JsonFields(F& f) {
        f.field("level", level);
        f.field("group_id", group_id);
        f.field("is_unlimited_lives_active", is_unlimited_lives_active);
        f.field("replay", replay);
        f.field("easy_mode", easy_mode);
        f.field("game_mode", game_mode);
    }
};

}  // namespace FHAnalytics
