/*
 * Copies type, group, tier and progress out of live quests into records that can be saved. Goals
 * are not copied; a rebuilt quest takes them from the configuration.
 */
#include "monthlypass/quests/QuestData.h"

#include <utility>

#include "monthlypass/quests/Quest.h"

namespace MonthlyPass::Logic {

QuestData::QuestData(std::string type, QuestGroup group, QuestTier tier, int32_t progress)
    : Type(std::move(type)), Group(group), Tier(tier), Progress(progress) {}

QuestData::QuestData(const Quest& quest)
    : Type(quest.Type()), Group(quest.Group()), Tier(quest.Tier()), Progress(quest.Progress()) {}

void QuestSystemData::AddQuest(const Quest& quest) {
    CurrentQuests.emplace_back(quest);
}

// Appends to the records already present, and skips null entries, which the quest factories return
// for an unknown kind.
void QuestSystemData::AddQuests(const std::vector<std::shared_ptr<Quest>>& quests) {
    for (const auto& quest : quests) {
        if (quest) AddQuest(*quest);
    }
}

}  // namespace MonthlyPass::Logic
