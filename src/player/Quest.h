#pragma once

#include <cstdint>
#include <string>

#include "engine/DateTime.h"
#include "gameplay/KBallType.h"
#include "map/quests/KQuests.h"

// A legacy map quest as the player record keeps it.
class Quest {
public:
    Quest() = default;
    // The two pictures belong to the quest card and are not kept.
    Quest(std::string title, const std::string& image, const std::string& prizeImage, int32_t requiredCount,
          int32_t completedCount, int32_t rewardAmount, KQuests::RewardType rewardType,
          KQuests::QuestType questType, engine::DateTime startTime, bool isActive, KBallType ballPrimary,
          KBallType ballSecondary, KQuests::QuestCondition condition);

    std::string title;
    int32_t requiredCount = 0;
    int32_t completedCount = 0;
    int32_t rewardAmount = 0;
    KQuests::RewardType rewardType = KQuests::RewardType::POTIONS;
    KQuests::QuestType questType = KQuests::QuestType::BALLS;
    engine::DateTime startTime;
    int32_t startedOnLevel = 0;
    bool isBanned = false;
    bool isActive = false;
    KQuests::QuestCondition condition = KQuests::QuestCondition::NORMAL;
    KBallType ballPrimary = KBallType::any;
    KBallType ballSecondary = KBallType::any;
    // Which quest of the list a card's copy stands for; not saved, given by KQuests on first use.
    uint64_t localId = 0;

    bool isCompleted() const { return completedCount >= requiredCount; }

    template <class F>
    void JsonFields(F& f) {
        f.field("title", title);
        f.field("requiredCount", requiredCount);
        f.field("completedCount", completedCount);
        f.field("rewardAmount", rewardAmount);
        f.field("rewardType", rewardType);
        f.field("questType", questType);
        f.field("startTime", startTime);
        f.field("startedOnLevel", startedOnLevel);
        f.field("isBanned", isBanned);
        f.field("isActive", isActive);
        f.field("condition", condition);
        f.field("ballPrimary", ballPrimary);
        f.field("ballSecondary", ballSecondary);
        f.writeOnly("isCompleted", isCompleted());
    }
};
