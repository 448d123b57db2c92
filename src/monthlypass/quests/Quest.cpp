/*
 * Holds the count of a live quest and builds its goal text. LogProgress only adds to the count;
 * moving to the next tier is left to the listener of the message it posts.
 */
#include "monthlypass/quests/Quest.h"

#include "foundation/KLocalization.h"
#include "monthlypass/quests/QuestMessages.h"

namespace MonthlyPass::Logic {

Quest::Quest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress)
    : group_(group), tierGoals_(tierGoals), tier_(tier), progress_(progress) {
    // The tier engine stores a finished Gold quest with progress equal to the goal, so one rebuilt
    // from that state starts complete and Gold is not announced twice.
    complete_ = progress_ >= tierGoals_[QuestTier::Gold];
}

void Quest::Dispose() {
    subscriptions_.clear();
}

bool Quest::CanBeCompleted(const LevelDataProvider&) const {
    return true;
}

bool Quest::ShouldUpgradeTier() const {
    return tier_ != QuestTier::Gold && progress_ >= tierGoals_[tier_];
}

std::string Quest::GetDisplayText(QuestTier tier) const {
    int32_t goal = tierGoals_[tier];
    if (goal < 2) return KLocalization::Get(DisplayFormatSingularKey());
    std::string text = KLocalization::Get(DisplayFormatPluralKey());
    const std::string number = std::to_string(goal);
    // The search resumes behind the inserted number, so every "{0}" is filled once.
    for (auto at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + number.size()))
        text.replace(at, 3, number);
    return text;
}

void Quest::LogProgress(int32_t value) {
    if (value <= 0) return;
    progress_ += value;
    // Posted after the addition, because the listener reads the new total from the quest.
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::QuestProgressChangedMessage(*this));
}

}  // namespace MonthlyPass::Logic
