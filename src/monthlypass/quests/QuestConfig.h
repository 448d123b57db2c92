#pragma once

#include <string>
#include <utility>
#include <vector>

#include "monthlypass/quests/QuestGroup.h"
#include "monthlypass/quests/QuestTierMap.h"

namespace MonthlyPass::Logic {

// One quest of the pool the pass draws from.
struct QuestConfig {
    std::string Type;  // the name of a quest kind, e.g. "PlayLevelsQuest"
    QuestGroup Group = QuestGroup::Undefined;
    QuestTierGoals TierGoals;

    QuestConfig() = default;
    QuestConfig(std::string type, QuestGroup group, QuestTierGoals tierGoals)
        : Type(std::move(type)), Group(group), TierGoals(tierGoals) {}

    // Member names are read in any letter case, like the rest of the pass's records.
    static constexpr bool JsonMemberNamesAnyCase = true;
    template <class F>
    void JsonFields(F& f) {
        f.field("Type", Type);
        f.field("Group", Group);
        f.field("TierGoals", TierGoals);
    }
};

// A type stands in the pool once: a quest rebuilt from saved data takes the goals of the first
// entry of its type.
struct QuestSystemConfig {
    std::vector<QuestConfig> Pool;
    QuestTierXpRewards TierXpRewards;

    // Member names are read in any letter case, like the rest of the pass's records.
    static constexpr bool JsonMemberNamesAnyCase = true;
    template <class F>
    void JsonFields(F& f) {
        f.field("Pool", Pool);
        f.field("TierXpRewards", TierXpRewards);
    }
};

}  // namespace MonthlyPass::Logic
