/*
 * Carries the outcome, spending and length of one mini-game attempt. The constructor copies the
 * caller's figures, and JsonFields hands them to a visitor under their JSON keys.
 */
#pragma once

#include <cstdint>
#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// One finished attempt at a mini-game level, with what was bought for it.
class EvMiniGameLevelPlayed : public SnowPlowFieldsEvent<EvMiniGameLevelPlayed> {
public:
    // The last six arguments, from gold_spent on, are all int32_t, so a wrong order compiles and
    // only shows in the figures.
    EvMiniGameLevelPlayed(std::string minigame_name, int32_t level, bool passed, int32_t gold_spent,
                          int32_t extra_moves_used_ads, int32_t extra_moves_used_gold,
                          int32_t extra_vials_used_ads, int32_t extra_vials_used_gold, int32_t time_played);

    std::string minigame_name;
    int32_t level = 0;
    bool passed = false;
    int32_t gold_spent = 0;
    // Extra moves and vials are each counted by how they were obtained, gold or ads; nothing here
    // checks them against gold_spent.
    int32_t extra_moves_used_gold = 0;
    int32_t extra_moves_used_ads = 0;
    int32_t extra_vials_used_gold = 0;
    int32_t extra_vials_used_ads = 0;
    // Whole seconds of the attempt.
    int32_t time_played = 0;

    template <class F>
    void JsonFields(F& f) {
        f.field("minigame_name", minigame_name);
        f.field("level", level);
        f.field("passed", passed);
        f.field("gold_spent", gold_spent);
        f.field("extra_moves_used_gold", extra_moves_used_gold);
        f.field("extra_moves_used_ads", extra_moves_used_ads);
        f.field("extra_vials_used_gold", extra_vials_used_gold);
        f.field("extra_vials_used_ads", extra_vials_used_ads);
        f.field("time_played", time_played);
    }
};

}  // namespace FHAnalytics
