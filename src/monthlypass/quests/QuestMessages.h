#pragma once

#include "monthlypass/quests/QuestTier.h"

namespace MonthlyPass::Logic {
class Quest;
}

namespace CustomEventSystem {

// A live quest's progress rose; the tier engine runs inside this delivery.
struct QuestProgressChangedMessage {
    explicit QuestProgressChangedMessage(MonthlyPass::Logic::Quest& Quest) : Quest(Quest) {}
    MonthlyPass::Logic::Quest& Quest;
};

// A live quest finished a tier. Posted before the quest takes its new tier and progress back.
struct QuestTierCompleteMessage {
    QuestTierCompleteMessage(MonthlyPass::Logic::Quest& Quest, MonthlyPass::Logic::QuestTier CompletedTier)
        : Quest(Quest), CompletedTier(CompletedTier) {}
    MonthlyPass::Logic::Quest& Quest;
    const MonthlyPass::Logic::QuestTier CompletedTier;
};

}  // namespace CustomEventSystem
