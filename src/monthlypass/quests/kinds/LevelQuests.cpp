/*
 * Subscribes the level quests to the messages for passed and failed levels. Three kinds filter
 * wins by level type through WonOfType, while the play and win quests count messages whatever the
 * type. One win can therefore move several quests at once.
 */
#include "monthlypass/quests/kinds/LevelQuests.h"

#include "foundation/messages/LevelFailedMessage.h"
#include "foundation/messages/LevelPassedMessage.h"
#include "gameplay/LevelType.h"

namespace MonthlyPass::Logic {

namespace {
using CustomEventSystem::LevelFailedMessage;
using CustomEventSystem::LevelPassedMessage;

// Turns a level type into a function that scores a win 1 when the message's type equals it, else
// 0. The type is copied into the function, which is used after this call has returned.
auto WonOfType(LevelType type) {
    return [type](const LevelPassedMessage& m) { return m.LevelType == type ? 1 : 0; };
}
}  // namespace

PassClearAllLevelsQuest::PassClearAllLevelsQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier,
                                                 int32_t progress)
    : Quest(group, tierGoals, tier, progress) {
    Listen<LevelPassedMessage>(WonOfType(LevelType::DESTROY_ALL));
}

PassDragonflyLevelsQuest::PassDragonflyLevelsQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier,
                                                   int32_t progress)
    : Quest(group, tierGoals, tier, progress) {
    Listen<LevelPassedMessage>(WonOfType(LevelType::DRAGONFLY));
}

PassTimedLevelsQuest::PassTimedLevelsQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier,
                                           int32_t progress)
    : Quest(group, tierGoals, tier, progress) {
    Listen<LevelPassedMessage>(WonOfType(LevelType::TIMED));
}

PlayLevelsQuest::PlayLevelsQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress)
    : Quest(group, tierGoals, tier, progress) {
    // Both outcomes feed the same progress: three wins and two losses make 5 here but 3 in
    // WinLevelsQuest.
    CountEach<LevelPassedMessage>();
    CountEach<LevelFailedMessage>();
}

WinLevelsQuest::WinLevelsQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress)
    : Quest(group, tierGoals, tier, progress) {
    CountEach<LevelPassedMessage>();
}

}  // namespace MonthlyPass::Logic
