/*
 * Fills the record of a mini-game attempt from the caller's values, with no lookups of its own.
 */
#include "analytics/EvMiniGameLevelPlayed.h"

#include <utility>

namespace FHAnalytics {

// The ads count comes before the gold count in both pairs, the reverse of the member order:
// passing 1, 2 for moves gives extra_moves_used_ads 1 and extra_moves_used_gold 2.
EvMiniGameLevelPlayed::EvMiniGameLevelPlayed(std::string minigame_name_, int32_t level_, bool passed_,
                                             int32_t gold_spent_, int32_t extra_moves_used_ads_,
                                             int32_t extra_moves_used_gold_, int32_t extra_vials_used_ads_,
                                             int32_t extra_vials_used_gold_, int32_t time_played_)
    : SnowPlowFieldsEvent("minigame_level_played", "1-0-1", 0),
      minigame_name(std::move(minigame_name_)),
      level(level_),
      passed(passed_),
      gold_spent(gold_spent_),
      extra_moves_used_gold(extra_moves_used_gold_),
      extra_moves_used_ads(extra_moves_used_ads_),
      extra_vials_used_gold(extra_vials_used_gold_),
      extra_vials_used_ads(extra_vials_used_ads_),
      time_played(time_played_) {}

}  // namespace FHAnalytics
