#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/MonoSingleton.h"

// The classic map quests. For now the kinds that the saved quest records carry and the avatars
// that generated friends are given; the quest system joins them with the map.
class KQuests : public MonoSingleton<KQuests> {
public:
    // The avatar pictures (sprite names).
    std::vector<std::string> avatarImages;

    enum class RewardType : int32_t { POTIONS = 0, GOLD = 1, LIVES = 2, INFINITYLIVES = 3 };
    enum class QuestType : int32_t {
        BALLS = 0,
        LEVELS = 1,
        GARDEN = 2,
        SPECIAL = 3,
        STARS = 4,
        BOOSTERS = 5,
        FLOWERS = 6,
        COMBOS = 7,
        VIZOZUD = 8,
        DESTROYEDWITH = 9,
        INVITEFRIENDS = 10,
        SENDLIVES = 11,
        TRIBES = 12,
    };
    enum class QuestCondition : int32_t { NORMAL = 0, SPECIAL = 1 };
};
