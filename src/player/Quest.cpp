/*
 * Builds a quest from the values a caller supplies; startedOnLevel, isBanned and localId are not
 * among them and keep their in-class defaults of 0, false and 0 until they are assigned.
 */
#include "player/Quest.h"

Quest::Quest(std::string title, const std::string& /*image*/, const std::string& /*prizeImage*/,
             int32_t requiredCount, int32_t completedCount, int32_t rewardAmount,
             KQuests::RewardType rewardType, KQuests::QuestType questType, engine::DateTime startTime,
             bool isActive, KBallType ballPrimary, KBallType ballSecondary, KQuests::QuestCondition condition)
    : title(std::move(title)),
      requiredCount(requiredCount),
      completedCount(completedCount),
      rewardAmount(rewardAmount),
      rewardType(rewardType),
      questType(questType),
      startTime(startTime),
      isActive(isActive),
      condition(condition),
      ballPrimary(ballPrimary),
      ballSecondary(ballSecondary) {}
