/*
 * Connects six quests to MarbleDestroyedMessage, one for each of six colours. Every constructor
 * passes its colour to OfColour and registers the resulting filter, so all six listen to the same
 * message type and the filter alone separates them.
 */
#include "monthlypass/quests/kinds/MarbleQuests.h"

#include "foundation/messages/MarbleDestroyedMessage.h"
#include "gameplay/KBallType.h"

namespace MonthlyPass::Logic {

namespace {
using CustomEventSystem::MarbleDestroyedMessage;

// Makes a filter that scores 1 for a marble of exactly this colour and 0 for any other ball type.
// With red, the sequence red, blue, red adds 2.
auto OfColour(KBallType colour) {
    // Captured by value, since the filter is called after OfColour has returned and its parameter
    // is gone.
    return [colour](const MarbleDestroyedMessage& m) { return m.MarbleType == colour ? 1 : 0; };
}
}  // namespace

DestroyRedMarblesQuest::DestroyRedMarblesQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier,
                                               int32_t progress)
    : Quest(group, tierGoals, tier, progress) {
    Listen<MarbleDestroyedMessage>(OfColour(KBallType::red));
}

DestroyBlueMarblesQuest::DestroyBlueMarblesQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier,
                                                 int32_t progress)
    : Quest(group, tierGoals, tier, progress) {
    Listen<MarbleDestroyedMessage>(OfColour(KBallType::blue));
}

DestroyGreenMarblesQuest::DestroyGreenMarblesQuest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier,
                                                   int32_t progress)
    : Quest(group, tierGoals, tier, progress) {
    Listen<MarbleDestroyedMessage>(OfColour(KBallType::green));
}

DestroyYellowMarblesQuest::DestroyYellowMarblesQuest(QuestGroup group, QuestTierGoals tierGoals,
                                                     QuestTier tier, int32_t progress)
    : Quest(group, tierGoals, tier, progress) {
    Listen<MarbleDestroyedMessage>(OfColour(KBallType::yellow));
}

DestroyPurpleMarblesQuest::DestroyPurpleMarblesQuest(QuestGroup group, QuestTierGoals tierGoals,
                                                     QuestTier tier, int32_t progress)
    : Quest(group, tierGoals, tier, progress) {
    Listen<MarbleDestroyedMessage>(OfColour(KBallType::purple));
}

DestroyOrangeMarblesQuest::DestroyOrangeMarblesQuest(QuestGroup group, QuestTierGoals tierGoals,
                                                     QuestTier tier, int32_t progress)
    : Quest(group, tierGoals, tier, progress) {
    Listen<MarbleDestroyedMessage>(OfColour(KBallType::orange));
}

}  // namespace MonthlyPass::Logic
