#pragma once

#include <cstdint>
#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// A level ended, won or lost: how it went and what it used. The level controller's counters, the
// gems collected and the time since the level's start are read when the record is made.
class EvLevelPlayed : public SnowPlowFieldsEvent<EvLevelPlayed> {
public:
    EvLevelPlayed(int32_t level, std::string group_id, bool passed, int32_t score, int32_t stars);

    int32_t level;
    std::string group_id;
    bool is_unlimited_lives_active;
    bool is_unlimited_plb_active = false;
    bool replay;
    bool easy_mode;
    std::string game_mode;
    // Ticks since 1970 of the level's start, "0" when none was stored.
    std::string time_started;
    double time_played = 0;
    bool passed;
    int32_t score;
    int32_t stars;
    int32_t rewinds_used = 0;
    int32_t rewinds_used_paid = 0;
    int32_t boosters_used = 0;
    std::string live_ops_event_name;
    int32_t lucky_charms = 0;
    int32_t chakras_used = 0;
    std::string shooter;
    int32_t gems_collected = 0;

    int32_t GemsCollected() const { return gems_collected; }

    // The fields, and "GemsCollected" once more. The rune counts ("other_charms") join with the
    // rune race; without it they are never sent.
    engine::Json Parameters() const override;

    template <class F>
    void JsonFields(F& f) {
        f.field("level", level);
        f.field("group_id", group_id);
        f.field("is_unlimited_lives_active", is_unlimited_lives_active);
        f.field("is_unlimited_plb_active", is_unlimited_plb_active);
        f.field("replay", replay);
        f.field("easy_mode", easy_mode);
        f.field("game_mode", game_mode);
        f.field("time_started", time_started);
        f.field("time_played", time_played);
        f.field("passed", passed);
        f.field("score", score);
        f.field("stars", stars);
        f.field("rewinds_used", rewinds_used);
        f.field("rewinds_used_paid", rewinds_used_paid);
        f.field("boosters_used", boosters_used);
        f.field("live_ops_event_name", live_ops_event_name);
        f.field("lucky_charms", lucky_charms);
        f.field("chakras_used", chakras_used);
        f.field("shooter", shooter);
        f.field("gems_collected", gems_collected);
    }
};

}  // namespace FHAnalytics
