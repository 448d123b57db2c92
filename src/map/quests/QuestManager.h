#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Result.h"
#include "foundation/Singleton.h"
#include "map/quests/BaseQuestData.h"

// The data-defined quests the player is doing, and the scavenger hunt's board of tasks from which
// one at a time is taken on. Every change of either list is stored at once.
class QuestManager : public Singleton<QuestManager> {
public:
    static constexpr int32_t SHTaskCount = 15;
    // The board starts with this many Easy tasks.
    static constexpr int32_t SHEasyTaskCount = 2;

    std::vector<BaseQuestData> activeQuests;
    std::vector<BaseQuestData> scavangerHuntQuests;

    // Reads both lists from the store again (another player's data); builds a board when none is
    // stored.
    void Reload();

    BaseQuestData* ScavengerHuntActiveQuest();
    const BaseQuestData* ScavengerHuntActiveQuest() const;
    static int32_t ShSwitchCurrency();

    // A new board for the current ranking event, stored. False, with the board left empty and
    // nothing stored, when the quest assets cannot fill one.
    bool MapScavengerQuests();
    // The board the quests `all` give for an event: the same for the same id and quests. It draws
    // from a generator of its own, so no other draw of the game moves.
    static engine::Result<std::vector<BaseQuestData>> BuildScavengerBoard(std::vector<BaseQuestData> all,
                                                                          int32_t eventId);

    void ActivateSHQuest(int32_t index);
    void SwitchScavengerHuntQuest(bool spend);
    void CompleteScavengerHuntQuest();
    void ClearSH();
    void LevelQuestUpdate(bool levelCompleted);
    // What the level just played adds to `quest`; 0 without level statistics.
    static int32_t CalculateQuestProgress(const BaseQuestData& quest);
    void TribesJoinedUpdate();
    // "0101": the first tasks of the board are completed, one for each "1", in the slot after it.
    void SyncCompleteQuests(const std::string& completed);
    void SaveQuests() const;

private:
    friend class Singleton<QuestManager>;
    QuestManager();

    void SaveBoard() const;
    void RemoveScavengerHuntQuests();
};
