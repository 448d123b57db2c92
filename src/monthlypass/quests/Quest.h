#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Notifier.h"
#include "foundation/Subscription.h"
#include "monthlypass/quests/QuestGroup.h"
#include "monthlypass/quests/QuestTier.h"
#include "monthlypass/quests/QuestTierMap.h"

class LevelDataProvider;

namespace MonthlyPass::Logic {

// A live quest: counts one kind of game event from the bus through Bronze, Silver and Gold.
// Its saved state is a QuestData kept up to date by the QuestSystemService.
class Quest {
public:
    Quest(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress);
    virtual ~Quest() = default;
    Quest(const Quest&) = delete;
    Quest& operator=(const Quest&) = delete;

    // The kind's name; it joins a live quest, its QuestData and its QuestConfig.
    virtual std::string_view Type() const = 0;
    virtual std::string_view DisplayFormatSingularKey() const = 0;
    virtual std::string_view DisplayFormatPluralKey() const = 0;
    // Leaves the bus: a disposed quest counts nothing more.
    virtual void Dispose();
    // Some kinds need progress in the game before they may be drawn.
    virtual bool CanBeCompleted(const LevelDataProvider& levelDataProvider) const;

    QuestGroup Group() const { return group_; }
    const QuestTierGoals& TierGoals() const { return tierGoals_; }
    QuestTier Tier() const { return tier_; }
    void SetTier(QuestTier tier) { tier_ = tier; }
    int32_t Progress() const { return progress_; }
    void SetProgress(int32_t progress) { progress_ = progress; }
    bool Complete() const { return complete_; }

    bool ShouldUpgradeTier() const;
    // The singular text for a goal below 2, else the plural text with the goal for "{0}".
    std::string GetDisplayText(QuestTier tier) const;
    void MarkComplete() { complete_ = true; }
    // Nothing for 0 or less; else adds it and posts QuestProgressChangedMessage.
    void LogProgress(int32_t value);

protected:
    // Each M on the bus counts what `amountOf` makes of it (0 when the kind's filter refuses it).
    template <class M, class F>
    void Listen(F amountOf) {
        subscriptions_.push_back(CustomEventSystem::Notifier::Instance().Subscribe<M>(
            [this, amountOf](const M& message) { LogProgress(amountOf(message)); }));
    }
    // Each M on the bus counts one.
    template <class M>
    void CountEach() {
        Listen<M>([](const M&) { return 1; });
    }

private:
    QuestGroup group_;
    QuestTierGoals tierGoals_;
    QuestTier tier_;
    int32_t progress_;
    bool complete_ = false;
    std::vector<CustomEventSystem::Subscription> subscriptions_;
};

}  // namespace MonthlyPass::Logic
