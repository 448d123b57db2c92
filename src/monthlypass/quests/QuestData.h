#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "monthlypass/quests/QuestGroup.h"
#include "monthlypass/quests/QuestTier.h"

namespace MonthlyPass::Logic {

class Quest;

// The saved state of one quest: the tier being worked on and the count inside it.
struct QuestData {
    std::string Type;
    QuestGroup Group = QuestGroup::Undefined;
    QuestTier Tier = QuestTier::Undefined;
    int32_t Progress = 0;

    QuestData() = default;
    QuestData(std::string type, QuestGroup group, QuestTier tier, int32_t progress);
    explicit QuestData(const Quest& quest);

    // The views set one field while they animate.
    void UpdateTier(QuestTier tier) { Tier = tier; }
    void UpdateProgress(int32_t value) { Progress = value; }

    bool operator==(const QuestData&) const = default;

    // Member names are read in any letter case, like the rest of the pass's records.
    static constexpr bool JsonMemberNamesAnyCase = true;
    template <class F>
    void JsonFields(F& f) {
        f.field("Type", Type);
        f.field("Group", Group);
        f.field("Tier", Tier);
        f.field("Progress", Progress);
    }
};

// The current quests of the player, as saved with the pass's player data.
struct QuestSystemData {
    std::vector<QuestData> CurrentQuests;

    void AddQuest(const Quest& quest);
    void AddQuests(const std::vector<std::shared_ptr<Quest>>& quests);

    bool operator==(const QuestSystemData&) const = default;

    // Member names are read in any letter case, like the rest of the pass's records.
    static constexpr bool JsonMemberNamesAnyCase = true;
    template <class F>
    void JsonFields(F& f) {
        f.field("CurrentQuests", CurrentQuests);
    }
};

}  // namespace MonthlyPass::Logic
