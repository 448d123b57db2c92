/*
 * Declares three quests for the reverse, slow and stop power-ups, each a final class over Quest
 * with its own type name and display keys. They hold no data of their own and do not override
 * CanBeCompleted, so the base class decides whether a player can complete one.
 */
#pragma once

#include "monthlypass/quests/Quest.h"

namespace MonthlyPass::Logic {

// Power-up marbles hit on the track.
class HitReversePowerUpQuest final : public Quest {
public:
    // Registers for the power-up's message as part of construction, so these classes need no start
    // method.
    HitReversePowerUpQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress);
    std::string_view Type() const override { return "HitReversePowerUpQuest"; }
    std::string_view DisplayFormatSingularKey() const override {
        return "quest_hit_reverse_power_up_singular";
    }
    std::string_view DisplayFormatPluralKey() const override { return "quest_hit_reverse_power_up_plural"; }
};

// Slow and stop are separate kinds: hitting one adds nothing to the other.
class HitSlowPowerUpQuest final : public Quest {
public:
    HitSlowPowerUpQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress);
    std::string_view Type() const override { return "HitSlowPowerUpQuest"; }
    std::string_view DisplayFormatSingularKey() const override { return "quest_hit_slow_power_up_singular"; }
    std::string_view DisplayFormatPluralKey() const override { return "quest_hit_slow_power_up_plural"; }
};

class HitStopPowerUpQuest final : public Quest {
public:
    HitStopPowerUpQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress);
    std::string_view Type() const override { return "HitStopPowerUpQuest"; }
    std::string_view DisplayFormatSingularKey() const override { return "quest_hit_stop_power_up_singular"; }
    std::string_view DisplayFormatPluralKey() const override { return "quest_hit_stop_power_up_plural"; }
};

}  // namespace MonthlyPass::Logic
