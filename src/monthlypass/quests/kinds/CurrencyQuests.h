#pragma once

#include "monthlypass/quests/Quest.h"

namespace MonthlyPass::Logic {

// Counted by amount, so one big step may finish several tiers. The singular texts are English as
// they stand.
class CollectGemsQuest final : public Quest {
public:
    CollectGemsQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress);
    std::string_view Type() const override { return "CollectGemsQuest"; }
    std::string_view DisplayFormatSingularKey() const override { return "Collect 1 gem"; }
    std::string_view DisplayFormatPluralKey() const override { return "quest_collect_gems_plural"; }
    bool CanBeCompleted(const LevelDataProvider& levelDataProvider) const override;
};

class UseGoldQuest final : public Quest {
public:
    UseGoldQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress);
    std::string_view Type() const override { return "UseGoldQuest"; }
    std::string_view DisplayFormatSingularKey() const override { return "Use 1 gold"; }
    std::string_view DisplayFormatPluralKey() const override { return "quest_use_gold_plural"; }
};

}  // namespace MonthlyPass::Logic
