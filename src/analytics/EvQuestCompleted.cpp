/*
 * Builds the quest_completed event from the caller's values and adds one of its own: the count of
 * level scores, read from KPlayer at construction and not refreshed later.
 */
#include "analytics/EvQuestCompleted.h"

#include "player/KPlayer.h"

namespace FHAnalytics {

EvQuestCompleted::EvQuestCompleted(std::string quest_name_, std::string game_mode_, int32_t start_level_,
                                   int32_t end_level_, std::string group_id_)
    : SnowPlowFieldsEvent("quest_completed", "1-0-0", 0),
      group_id(std::move(group_id_)),
      quest_name(std::move(quest_name_)),
      game_mode(std::move(game_mode_)),
      start_level(start_level_),
      end_level(end_level_),
      total_level(KPlayer::GetLevelScoresCount()) {}

}  // namespace FHAnalytics
