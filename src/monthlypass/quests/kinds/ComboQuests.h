/*
 * Declares four quests for chain combos, alike but for their names, display keys and
 * MinimumDegree. The constant is the threshold that the constructors in ComboQuests.cpp pass to
 * their message filter, so class name and rule agree only as long as the two are kept in step.
 */
#pragma once

#include "monthlypass/quests/Quest.h"

namespace MonthlyPass::Logic {

// Combos of at least this degree.
class Make1ChainComboQuest final : public Quest {
public:
    Make1ChainComboQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress);
    std::string_view Type() const override { return "Make1ChainComboQuest"; }
    // The one-chain key carries no number word; the other three say double, triple or quadruple.
    std::string_view DisplayFormatSingularKey() const override { return "quest_make_chain_combo_singular"; }
    std::string_view DisplayFormatPluralKey() const override { return "quest_make_chain_combo_plural"; }

    // Lowest degree that counts, not the exact one: a degree 3 combo also counts here.
    static constexpr int32_t MinimumDegree = 1;
};

class Make2ChainComboQuest final : public Quest {
public:
    Make2ChainComboQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress);
    std::string_view Type() const override { return "Make2ChainComboQuest"; }
    std::string_view DisplayFormatSingularKey() const override {
        return "quest_make_double_chain_combo_singular";
    }
    std::string_view DisplayFormatPluralKey() const override {
        return "quest_make_double_chain_combo_plural";
    }

    // A degree 1 combo falls short; degrees 2, 3 and 4 all count.
    static constexpr int32_t MinimumDegree = 2;
};

class Make3ChainComboQuest final : public Quest {
public:
    Make3ChainComboQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress);
    std::string_view Type() const override { return "Make3ChainComboQuest"; }
    std::string_view DisplayFormatSingularKey() const override {
        return "quest_make_triple_chain_combo_singular";
    }
    std::string_view DisplayFormatPluralKey() const override {
        return "quest_make_triple_chain_combo_plural";
    }

    static constexpr int32_t MinimumDegree = 3;
};

class Make4ChainComboQuest final : public Quest {
public:
    Make4ChainComboQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress);
    std::string_view Type() const override { return "Make4ChainComboQuest"; }
    std::string_view DisplayFormatSingularKey() const override {
        return "quest_make_quadruple_chain_combo_singular";
    }
    std::string_view DisplayFormatPluralKey() const override {
        return "quest_make_quadruple_chain_combo_plural";
    }

    // The strictest of the four: a combo that counts here also meets the bounds 1, 2 and 3 of the
    // other quests.
    static constexpr int32_t MinimumDegree = 4;
};

}  // namespace MonthlyPass::Logic
