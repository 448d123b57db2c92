/*
 * Ties the four combo quests to ComboMadeMessage: each constructor hands Quest a counting function
 * built by AtLeast from the class's own MinimumDegree. The degrees are lower bounds, so the quests
 * overlap.
 */
#include "monthlypass/quests/kinds/ComboQuests.h"

#include "foundation/messages/ComboMadeMessage.h"

namespace MonthlyPass::Logic {

namespace {
using CustomEventSystem::ComboMadeMessage;

// Builds a function that scores a combo 1 or 0. With degree 2, combos of degree 2 and 5 score 1
// each and a combo of degree 1 scores 0.
auto AtLeast(int32_t degree) {
    // The degree is captured by value because the function outlives this call.
    return [degree](const ComboMadeMessage& m) { return m.Degree >= degree ? 1 : 0; };
}
}  // namespace

Make1ChainComboQuest::Make1ChainComboQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier,
                                           int32_t progress)
    : Quest(group, tierGoals, tier, progress) {
    Listen<ComboMadeMessage>(AtLeast(MinimumDegree));
}

Make2ChainComboQuest::Make2ChainComboQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier,
                                           int32_t progress)
    : Quest(group, tierGoals, tier, progress) {
    Listen<ComboMadeMessage>(AtLeast(MinimumDegree));
}

Make3ChainComboQuest::Make3ChainComboQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier,
                                           int32_t progress)
    : Quest(group, tierGoals, tier, progress) {
    Listen<ComboMadeMessage>(AtLeast(MinimumDegree));
}

Make4ChainComboQuest::Make4ChainComboQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier,
                                           int32_t progress)
    : Quest(group, tierGoals, tier, progress) {
    Listen<ComboMadeMessage>(AtLeast(MinimumDegree));
}

}  // namespace MonthlyPass::Logic
