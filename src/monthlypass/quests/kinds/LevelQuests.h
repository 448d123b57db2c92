/*
 * Declares quests for winning levels of one type, for playing levels and for winning levels of any
 * type. The classes differ here only in name and display keys; what counts is settled by the
 * message subscriptions made in each constructor. None overrides CanBeCompleted, so whether a
 * player can complete one rests on Quest's own rule.
 */
#pragma once

#include "monthlypass/quests/Quest.h"

namespace MonthlyPass::Logic {

// Won levels of one level type.
class PassClearAllLevelsQuest final : public Quest {
public:
    // Constructing the object is what sets up the counting, since the constructor registers the
    // message handler.
    PassClearAllLevelsQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress);
    // The literal repeats the class name by hand, so renaming the class leaves this string as it
    // was.
    std::string_view Type() const override { return "PassClearAllLevelsQuest"; }
    std::string_view DisplayFormatSingularKey() const override {
        return "quest_pass_clear_all_levels_singular";
    }
    std::string_view DisplayFormatPluralKey() const override { return "quest_pass_clear_all_levels_plural"; }
};

class PassDragonflyLevelsQuest final : public Quest {
public:
    PassDragonflyLevelsQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress);
    std::string_view Type() const override { return "PassDragonflyLevelsQuest"; }
    std::string_view DisplayFormatSingularKey() const override {
        return "quest_pass_dragonfly_levels_singular";
    }
    std::string_view DisplayFormatPluralKey() const override { return "quest_pass_dragonfly_levels_plural"; }
};

// Only wins count: a timed level that is lost adds nothing.
class PassTimedLevelsQuest final : public Quest {
public:
    PassTimedLevelsQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress);
    std::string_view Type() const override { return "PassTimedLevelsQuest"; }
    std::string_view DisplayFormatSingularKey() const override { return "quest_pass_timed_levels_singular"; }
    std::string_view DisplayFormatPluralKey() const override { return "quest_pass_timed_levels_plural"; }
};

// Every finished level, won or lost.
class PlayLevelsQuest final : public Quest {
public:
    PlayLevelsQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress);
    std::string_view Type() const override { return "PlayLevelsQuest"; }
    std::string_view DisplayFormatSingularKey() const override { return "quest_play_levels_singular"; }
    std::string_view DisplayFormatPluralKey() const override { return "quest_play_levels_plural"; }
};

// Wins of any level type; a lost level adds nothing. A won timed level counts here and in
// PassTimedLevelsQuest.
class WinLevelsQuest final : public Quest {
public:
    WinLevelsQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress);
    std::string_view Type() const override { return "WinLevelsQuest"; }
    std::string_view DisplayFormatSingularKey() const override { return "quest_win_levels_singular"; }
    std::string_view DisplayFormatPluralKey() const override { return "quest_win_levels_plural"; }
};

}  // namespace MonthlyPass::Logic
