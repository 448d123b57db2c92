/*
 * Counts gems collected and gold spent by feeding each message's Amount, not the number of
 * messages, into the quest's progress.
 */
#include "monthlypass/quests/kinds/CurrencyQuests.h"

#include "foundation/LevelDataProvider.h"
#include "foundation/messages/GemsCollectedMessage.h"
#include "foundation/messages/GoldSpentMessage.h"

namespace MonthlyPass::Logic {

CollectGemsQuest::CollectGemsQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier,
                                   int32_t progress)
    : Quest(group, tierGoals, tier, progress) {
    // Three messages of 5, 1 and 10 gems add 16, not 3.
    Listen<CustomEventSystem::GemsCollectedMessage>([](const auto& m) { return m.Amount; });
}

bool CollectGemsQuest::CanBeCompleted(const LevelDataProvider& levelDataProvider) const {
    // Gem quests depend on shooters being unlocked; the gold quest has no such condition of its
    // own.
    return levelDataProvider.AreShootersUnlocked();
}

UseGoldQuest::UseGoldQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress)
    : Quest(group, tierGoals, tier, progress) {
    Listen<CustomEventSystem::GoldSpentMessage>([](const auto& m) { return m.Amount; });
}

}  // namespace MonthlyPass::Logic
