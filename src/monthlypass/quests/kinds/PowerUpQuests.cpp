/*
 * Gives each of the three power-up quests its own message type to count: reverse, slow or stop. No
 * filter is needed, because the message type alone tells which power-up was activated.
 */
#include "monthlypass/quests/kinds/PowerUpQuests.h"

#include "foundation/messages/ReversePowerUpActivatedMessage.h"
#include "foundation/messages/SlowPowerUpActivatedMessage.h"
#include "foundation/messages/StopPowerUpActivatedMessage.h"

namespace MonthlyPass::Logic {

HitReversePowerUpQuest::HitReversePowerUpQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier,
                                               int32_t progress)
    : Quest(group, tierGoals, tier, progress) {
    // Counts messages, not an amount, so two activations in one level are two steps.
    CountEach<CustomEventSystem::ReversePowerUpActivatedMessage>();
}

HitSlowPowerUpQuest::HitSlowPowerUpQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier,
                                         int32_t progress)
    : Quest(group, tierGoals, tier, progress) {
    CountEach<CustomEventSystem::SlowPowerUpActivatedMessage>();
}

HitStopPowerUpQuest::HitStopPowerUpQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier,
                                         int32_t progress)
    : Quest(group, tierGoals, tier, progress) {
    CountEach<CustomEventSystem::StopPowerUpActivatedMessage>();
}

}  // namespace MonthlyPass::Logic
