#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/PersistentMonoSingleton.h"

class Quest;
class LevelStatsForQuest;

// The classic map quests: the kinds the saved quest records carry, the avatars that generated
// friends are given, the starting list and the progress a played level brings. The cards, the
// goal generation and the queue join them with the map.
class KQuests : public PersistentMonoSingleton<KQuests>, public ISelfInstantiatingMonoSingleton {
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

    static const char* QuestTypeName(QuestType type);

    // A new starting list: the training quests while the unlock level is still ahead, then the
    // default ones.
    static std::vector<Quest> GetQuestList();
    static std::vector<Quest>& AddDefaultQuests(std::vector<Quest>& list);
    // A send-lives quest; with `check` only when the list has none ("quest6").
    static void AddFacebookQuests(std::vector<Quest>& list, bool check);

    // The progress a played level brings to the active quests. Creates the list once quests are
    // unlocked. A completed quest raises the map's quests popup on every call while it stays
    // active, until its card collects it.
    void CheckIfCompletedQuests(LevelStatsForQuest* stats, bool levelCompleted);
};
