/*
 * Declares the quest kinds for boosters and in-level items as final classes over Quest. Each class
 * supplies a type name, a singular and a plural display key, and a constructor that takes the
 * group, tier goals, tier and progress. Six of the seven also override CanBeCompleted, which
 * judges from the level data whether the player could finish the quest; the rewind quest keeps the
 * base rule. No class here adds a field, so whatever a quest remembers lives in Quest.
 */
#pragma once

#include "monthlypass/quests/Quest.h"

namespace MonthlyPass::Logic {

// Boosters and in-level items used. A kind the player cannot have yet is drawn only
// once enough levels are completed.
class UseChakraChargeQuest final : public Quest {
public:
    // Progress comes in from outside, so a quest can be built partway through its goals as well as
    // at the start.
    UseChakraChargeQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress);
    // Returns a view of a string literal, which lives as long as the program. A view of a locally
    // built std::string would dangle as soon as the call returned.
    std::string_view Type() const override { return "UseChakraChargeQuest"; }
    std::string_view DisplayFormatSingularKey() const override { return "quest_use_chakra_charge_singular"; }
    std::string_view DisplayFormatPluralKey() const override { return "quest_use_chakra_charge_plural"; }
    // The check takes the level data by const reference and is const itself, so it gives its
    // answer without changing either through this interface.
    bool CanBeCompleted(const LevelDataProvider& levelDataProvider) const override;
};

class UseMineFieldQuest final : public Quest {
public:
    UseMineFieldQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress);
    std::string_view Type() const override { return "UseMineFieldQuest"; }
    std::string_view DisplayFormatSingularKey() const override { return "quest_use_mine_field_singular"; }
    std::string_view DisplayFormatPluralKey() const override { return "quest_use_mine_field_plural"; }
    bool CanBeCompleted(const LevelDataProvider& levelDataProvider) const override;
};

class UseRainbowRushQuest final : public Quest {
public:
    UseRainbowRushQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress);
    std::string_view Type() const override { return "UseRainbowRushQuest"; }
    std::string_view DisplayFormatSingularKey() const override { return "quest_use_rainbow_rush_singular"; }
    std::string_view DisplayFormatPluralKey() const override { return "quest_use_rainbow_rush_plural"; }
    bool CanBeCompleted(const LevelDataProvider& levelDataProvider) const override;
};

class UseThunderboltBoosterQuest final : public Quest {
public:
    UseThunderboltBoosterQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress);
    std::string_view Type() const override { return "UseThunderboltBoosterQuest"; }
    std::string_view DisplayFormatSingularKey() const override {
        return "quest_use_thunderbolt_booster_singular";
    }
    // Singular and plural are two whole keys, not one key plus an ending, so a renamed text has to
    // be changed in both methods.
    std::string_view DisplayFormatPluralKey() const override {
        return "quest_use_thunderbolt_booster_plural";
    }
    bool CanBeCompleted(const LevelDataProvider& levelDataProvider) const override;
};

class UseShockwaveBoosterQuest final : public Quest {
public:
    UseShockwaveBoosterQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress);
    std::string_view Type() const override { return "UseShockwaveBoosterQuest"; }
    std::string_view DisplayFormatSingularKey() const override {
        return "quest_use_shockwave_booster_singular";
    }
    std::string_view DisplayFormatPluralKey() const override { return "quest_use_shockwave_booster_plural"; }
    bool CanBeCompleted(const LevelDataProvider& levelDataProvider) const override;
};

class UseSuperstormBoosterQuest final : public Quest {
public:
    UseSuperstormBoosterQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress);
    std::string_view Type() const override { return "UseSuperstormBoosterQuest"; }
    std::string_view DisplayFormatSingularKey() const override {
        return "quest_use_superstorm_booster_singular";
    }
    std::string_view DisplayFormatPluralKey() const override { return "quest_use_superstorm_booster_plural"; }
    bool CanBeCompleted(const LevelDataProvider& levelDataProvider) const override;
};

// Has no CanBeCompleted of its own, so unlike the other kinds here it follows whatever Quest
// decides.
class UseRewindQuest final : public Quest {
public:
    UseRewindQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress);
    std::string_view Type() const override { return "UseRewindQuest"; }
    std::string_view DisplayFormatSingularKey() const override { return "quest_use_rewind_singular"; }
    std::string_view DisplayFormatPluralKey() const override { return "quest_use_rewind_plural"; }
};

}  // namespace MonthlyPass::Logic
