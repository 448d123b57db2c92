/*
 * Defines the quests that count booster and rewind use. Each constructor subscribes to one message
 * type through CountEach, so a delivery adds one to the progress and reaches the tier engine by
 * way of LogProgress. The CanBeCompleted overrides compare the number of completed levels with a
 * fixed threshold, and GenerateQuestFromGroup consults them when it draws a quest. Rebuilding a
 * quest from saved data does not ask them, so a quest already drawn is kept.
 */
#include "monthlypass/quests/kinds/BoosterQuests.h"

#include "foundation/LevelDataProvider.h"
#include "foundation/messages/ChakraChargeActivatedMessage.h"
#include "foundation/messages/LevelRewindUsedMessage.h"
#include "foundation/messages/MineFieldActivatedMessage.h"
#include "foundation/messages/RainbowRushShotMessage.h"
#include "foundation/messages/ShockwaveShotMessage.h"
#include "foundation/messages/SuperstormShotMessage.h"
#include "foundation/messages/ThunderboltShotMessage.h"

namespace MonthlyPass::Logic {

UseChakraChargeQuest::UseChakraChargeQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier,
                                           int32_t progress)
    : Quest(group, tierGoals, tier, progress) {
    // Counting starts with construction, before anyone takes the quest into use, and lasts until
    // Dispose clears the subscription.
    CountEach<CustomEventSystem::ChakraChargeActivatedMessage>();
}

bool UseChakraChargeQuest::CanBeCompleted(const LevelDataProvider& levelDataProvider) const {
    // The comparison is strict: 29 completed levels are refused, 30 are enough. The other
    // thresholds here work the same way.
    return levelDataProvider.CompletedLevelsCount() > 29;
}

UseMineFieldQuest::UseMineFieldQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier,
                                     int32_t progress)
    : Quest(group, tierGoals, tier, progress) {
    // This message type is declared in the global namespace, unlike the others used here, hence
    // the leading colons.
    CountEach<::MineFieldActivatedMessage>();
}

bool UseMineFieldQuest::CanBeCompleted(const LevelDataProvider& levelDataProvider) const {
    // Met from 9 completed levels, the lowest threshold in this group of quests.
    return levelDataProvider.CompletedLevelsCount() > 8;
}

UseRainbowRushQuest::UseRainbowRushQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier,
                                         int32_t progress)
    : Quest(group, tierGoals, tier, progress) {
    CountEach<CustomEventSystem::RainbowRushShotMessage>();
}

bool UseRainbowRushQuest::CanBeCompleted(const LevelDataProvider& levelDataProvider) const {
    // Met from 15 completed levels.
    return levelDataProvider.CompletedLevelsCount() > 14;
}

UseThunderboltBoosterQuest::UseThunderboltBoosterQuest(QuestGroup group, QuestTierGoals tierGoals,
                                                       QuestTier tier, int32_t progress)
    : Quest(group, tierGoals, tier, progress) {
    CountEach<CustomEventSystem::ThunderboltShotMessage>();
}

bool UseThunderboltBoosterQuest::CanBeCompleted(const LevelDataProvider& levelDataProvider) const {
    // Met from 19 completed levels; a player with 20 passes this check and the two lower ones, but
    // not those for shockwave, chakra charge and superstorm.
    return levelDataProvider.CompletedLevelsCount() > 18;
}

UseShockwaveBoosterQuest::UseShockwaveBoosterQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier,
                                                   int32_t progress)
    : Quest(group, tierGoals, tier, progress) {
    CountEach<CustomEventSystem::ShockwaveShotMessage>();
}

bool UseShockwaveBoosterQuest::CanBeCompleted(const LevelDataProvider& levelDataProvider) const {
    // Met from 28 completed levels.
    return levelDataProvider.CompletedLevelsCount() > 27;
}

UseSuperstormBoosterQuest::UseSuperstormBoosterQuest(QuestGroup group, QuestTierGoals tierGoals,
                                                     QuestTier tier, int32_t progress)
    : Quest(group, tierGoals, tier, progress) {
    CountEach<CustomEventSystem::SuperstormShotMessage>();
}

bool UseSuperstormBoosterQuest::CanBeCompleted(const LevelDataProvider& levelDataProvider) const {
    // Met from 37 completed levels, the highest threshold here, so a player who passes it passes
    // the other five as well.
    return levelDataProvider.CompletedLevelsCount() > 36;
}

UseRewindQuest::UseRewindQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress)
    : Quest(group, tierGoals, tier, progress) {
    // Counts rewinds used, one per message, with no level threshold defined beside it.
    CountEach<CustomEventSystem::LevelRewindUsedMessage>();
}

}  // namespace MonthlyPass::Logic
