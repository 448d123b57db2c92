#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Handle.h"
#include "engine/Random.h"
#include "engine/render/Sprite.h"
#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/PersistentMonoSingleton.h"
#include "gameplay/KBallType.h"

class Quest;
class LevelStatsForQuest;
class KQuestCard;

// The classic map quests: the player's list (KPlayer::quests), whose first three are the cards of
// the events sidebar and the rest a queue; the goals drawn for each kind, swapping and cycling
// the queue, and the progress that levels, the garden, friends and tribes bring.
class KQuests : public PersistentMonoSingleton<KQuests>, public ISelfInstantiatingMonoSingleton {
public:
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

    // The card that activated a quest last.
    engine::Handle<KQuestCard> currentQuestCard;
    // Art lists, read through questImage and rewards.
    std::vector<engine::SpritePtr> spriteBalls, spriteRewards;
    // The placeholder pictures of social users without their own.
    std::vector<engine::SpritePtr> avatarImages;
    // Every goal is drawn from here; tests and seeded runs replace it.
    engine::Random random;

    static std::unordered_map<std::string, engine::SpritePtr>& questImage();
    static std::unordered_map<std::string, engine::SpritePtr>& rewards();
    static const std::array<KBallType, 16> possibleTypesForBallsQuest;
    static const std::array<KBallType, 3> possibleComboTypes;
    static const std::array<KBallType, 4> possibleBoosterTypes;

    static const char* QuestTypeName(QuestType type);

    // ---- The list ----
    // A new starting list: the training quests while the unlock level is still ahead, then the
    // default ones.
    static std::vector<Quest> GetQuestList();
    static std::vector<Quest>& AddDefaultQuests(std::vector<Quest>& list);
    // A send-lives quest; with `check` only when the list has none ("quest6").
    static void AddFacebookQuests(std::vector<Quest>& list, bool check);
    // The list position of the stored quest a copy stands for; -1 when it is not in the list.
    static int32_t IndexOf(const Quest& quest);
    // The same among the three cards' positions, 0 when none matches.
    static int32_t CardPositionOf(const Quest& quest);

    // ---- Goals and the queue ----
    Quest RandomizeQuest(Quest quest);
    // The next quest, generated, waits behind the cards still waiting; the old one is cycled.
    Quest SwapQuests(const Quest& old);
    // The first acceptable quest at position 3 (the list rotates past the others).
    Quest GetNextQuest();
    static void CycleQuest(const Quest& quest);
    static Quest ResetQuest(Quest quest);
    // At most one recycled quest of each kind: the one nearest the end stays.
    static void ClearDuplicates();
    static bool IsQuestOK(const Quest& quest);
    static void UpdateQuest(const Quest& quest);
    Quest CheckLevelQuest(engine::Random& rng, int32_t lastLevel, int32_t targetLevel, const Quest& quest);

    // ---- Progress ----
    // The progress a played level brings to the active quests. Creates the list once quests are
    // unlocked. A completed quest raises the map's quests popup on every call while it stays
    // active, until its card collects it.
    void CheckIfCompletedQuests(LevelStatsForQuest* stats, bool levelCompleted);
    // Counts the completion and puts the next quest in its place.
    Quest CompleteQuest(const Quest& quest);
    static void AddUpgradedGardenArea();
    static void AddFacebookData(bool invite, int32_t count);
    static void TribeJoined();
    static bool CollectReward(const Quest& quest);

protected:
    void OnAwake() override;

private:
    static void Identify(std::vector<Quest>& list);
};
