/*
 * Declares one quest kind per marble colour, with six final classes that share their shape and
 * differ in type name, texts and, in the constructors, the colour counted. The colour is not a
 * field or a parameter: choosing the class chooses the colour. A new colour therefore needs a new
 * class here and a constructor with its filter in MarbleQuests.cpp.
 */
#pragma once

#include "monthlypass/quests/Quest.h"

namespace MonthlyPass::Logic {

// Destroyed marbles of one colour. The singular text is English as it stands.
class DestroyRedMarblesQuest final : public Quest {
public:
    // The four arguments go straight on to Quest; the colour is fixed in the constructor's body.
    DestroyRedMarblesQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress);
    std::string_view Type() const override { return "DestroyRedMarblesQuest"; }
    // The count is written into the sentence, with no place for a number to be filled in.
    std::string_view DisplayFormatSingularKey() const override { return "Destroy 1 red marble"; }
    // The colour is part of the key, so each colour has a plural text of its own.
    std::string_view DisplayFormatPluralKey() const override { return "quest_destroy_red_marbles_plural"; }
};

class DestroyBlueMarblesQuest final : public Quest {
public:
    DestroyBlueMarblesQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress);
    std::string_view Type() const override { return "DestroyBlueMarblesQuest"; }
    std::string_view DisplayFormatSingularKey() const override { return "Destroy 1 blue marble"; }
    std::string_view DisplayFormatPluralKey() const override { return "quest_destroy_blue_marbles_plural"; }
};

class DestroyGreenMarblesQuest final : public Quest {
public:
    DestroyGreenMarblesQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress);
    std::string_view Type() const override { return "DestroyGreenMarblesQuest"; }
    std::string_view DisplayFormatSingularKey() const override { return "Destroy 1 green marble"; }
    std::string_view DisplayFormatPluralKey() const override { return "quest_destroy_green_marbles_plural"; }
};

class DestroyYellowMarblesQuest final : public Quest {
public:
    DestroyYellowMarblesQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress);
    std::string_view Type() const override { return "DestroyYellowMarblesQuest"; }
    std::string_view DisplayFormatSingularKey() const override { return "Destroy 1 yellow marble"; }
    std::string_view DisplayFormatPluralKey() const override { return "quest_destroy_yellow_marbles_plural"; }
};

class DestroyPurpleMarblesQuest final : public Quest {
public:
    DestroyPurpleMarblesQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress);
    std::string_view Type() const override { return "DestroyPurpleMarblesQuest"; }
    std::string_view DisplayFormatSingularKey() const override { return "Destroy 1 purple marble"; }
    std::string_view DisplayFormatPluralKey() const override { return "quest_destroy_purple_marbles_plural"; }
};

// Type name, both texts and the filter each name orange separately, and nothing ties them
// together; copying this class for another colour means changing all four.
class DestroyOrangeMarblesQuest final : public Quest {
public:
    DestroyOrangeMarblesQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress);
    std::string_view Type() const override { return "DestroyOrangeMarblesQuest"; }
    std::string_view DisplayFormatSingularKey() const override { return "Destroy 1 orange marble"; }
    std::string_view DisplayFormatPluralKey() const override { return "quest_destroy_orange_marbles_plural"; }
};

}  // namespace MonthlyPass::Logic
