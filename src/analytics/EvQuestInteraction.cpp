/*
 * Builds the quest_interaction event from the caller's strings; the playing mode is no parameter
 * but is read from KAnalyticsController at construction.
 */
#include "analytics/EvQuestInteraction.h"

#include "analytics/KAnalyticsController.h"

EvQuestInteraction::EvQuestInteraction(std::string quest_name_, std::string type_, std::string group_id_)
    : SnowPlowFieldsEvent("quest_interaction", "1-0-0", 0),
      quest_name(std::move(quest_name_)),
      game_mode(KAnalyticsController::GetPlayingMode()),
      type(std::move(type_)),
      group_id(std::move(group_id_)) {}
