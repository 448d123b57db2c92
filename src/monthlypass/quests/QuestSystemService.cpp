/*
 * Makes live quests from the pool or from saved data, and carries them through their tiers as they
 * report progress. A quest's LogProgress posts a message that lands in OnQuestProgressChanged,
 * which works out tier and remainder in the saved record, announces finished tiers and finally
 * copies the result back to the quest. Quest and record are joined by type name, so progress of a
 * quest without a record in the current data is ignored.
 */
#include "monthlypass/quests/QuestSystemService.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/Notifier.h"

namespace MonthlyPass::Logic {

namespace ces = CustomEventSystem;

QuestSystemService::QuestSystemService(QuestSystemConfig config, std::shared_ptr<QuestSystemData> data,
                                       RandomSource random)
    : _config(std::move(config)), _data(std::move(data)), random_(std::move(random)) {
    // The callback captures this, so the subscription must end before the service does; the
    // destructor sees to that through Dispose.
    progressChanged_ = ces::Notifier::Instance().Subscribe<ces::QuestProgressChangedMessage>(
        [this](const ces::QuestProgressChangedMessage& m) { OnQuestProgressChanged(m); });
}

void QuestSystemService::Dispose() {
    progressChanged_.Reset();
}

const QuestKind* QuestSystemService::FindQuestTypeByName(std::string_view name) {
    for (const auto& kind : AllQuestKinds()) {
        if (kind.Name == name) return &kind;
    }
    return nullptr;
}

std::shared_ptr<Quest> QuestSystemService::CreateQuestFromConfig(const QuestConfig& config) {
    const auto* kind = FindQuestTypeByName(config.Type);
    if (!kind) return nullptr;
    return kind->Create(config.Group, config.TierGoals, QuestTier::Bronze, 0);
}

std::shared_ptr<Quest> QuestSystemService::CreateQuestFromPlayerData(const QuestConfig& config,
                                                                     const QuestData& data) {
    const auto* kind = FindQuestTypeByName(config.Type);
    if (!kind) return nullptr;
    return kind->Create(config.Group, config.TierGoals, data.Tier, data.Progress);
}

std::shared_ptr<Quest> QuestSystemService::CreateQuestFromType(std::string_view questType) const {
    // Pool order matters here: with two entries of one type, the first supplies group and goals.
    auto entry = std::find_if(_config.Pool.begin(), _config.Pool.end(),
                              [&](const QuestConfig& c) { return c.Type == questType; });
    if (entry == _config.Pool.end()) return nullptr;
    return CreateQuestFromConfig(*entry);
}

std::shared_ptr<Quest> QuestSystemService::GenerateQuestFromGroup(QuestGroup group) {
    std::vector<std::shared_ptr<Quest>> all;
    for (const auto& entry : _config.Pool) {
        if (entry.Group != group) continue;
        if (auto quest = CreateQuestFromConfig(entry)) all.push_back(std::move(quest));
    }
    if (all.empty()) return nullptr;

    std::vector<std::shared_ptr<Quest>> completable;
    for (const auto& quest : all) {
        if (quest->CanBeCompleted(_levelDataProvider)) completable.push_back(quest);
    }
    // When no quest passes CanBeCompleted the draw falls back to the whole group, so level
    // requirements are a preference and a group with a known kind still yields a quest.
    const auto& candidates = completable.empty() ? all : completable;
    engine::Random random = random_ ? random_() : engine::Random();
    return candidates[static_cast<size_t>(random.Next(static_cast<int32_t>(candidates.size())))];
}

void QuestSystemService::OnQuestProgressChanged(const ces::QuestProgressChangedMessage& message) {
    Quest& quest = message.Quest;
    // Held for the loop: a listener of a finished tier may replace the player data meanwhile.
    auto saved = _data;
    if (!saved) return;
    auto found = std::find_if(saved->CurrentQuests.begin(), saved->CurrentQuests.end(),
                              [&](const QuestData& d) { return d.Type == quest.Type(); });
    if (found == saved->CurrentQuests.end()) return;
    QuestData& data = *found;

    // The lookup throws std::out_of_range for a tier other than Bronze, Silver or Gold.
    int32_t goal = quest.TierGoals()[quest.Tier()];
    int32_t progress = quest.Progress();
    data.Progress = progress;
    // One report can finish several tiers. With goals 5, 10 and 20, a Bronze quest at 17 becomes
    // Silver with 12 left, then Gold with 2 left, and stops because 2 is below 20.
    while (progress >= goal) {
        if (data.Tier == QuestTier::Gold) {
            // Gold has no next tier, so the surplus is dropped: 23 of 20 is stored as 20. Later
            // progress comes through here again, and Complete keeps the message from being
            // repeated.
            data.Progress = goal;
            if (!quest.Complete()) {
                quest.MarkComplete();
                ces::Notifier::Instance().Notify(ces::QuestTierCompleteMessage(quest, QuestTier::Gold));
            }
            break;
        }
        QuestTier previous = data.Tier;
        data.Tier = static_cast<QuestTier>(static_cast<int32_t>(data.Tier) + 1);
        // The record already holds the new tier and remainder when the message goes out, while the
        // quest still has its old ones.
        data.Progress = progress - goal;
        goal = quest.TierGoals()[data.Tier];
        ces::Notifier::Instance().Notify(ces::QuestTierCompleteMessage(quest, previous));
        // Read back from the record rather than computed, so a change made to it by a listener
        // counts in the next round.
        progress = data.Progress;
    }
    // Brings the quest level with the record; without this the next LogProgress would add to the
    // old total and finish the same tier again.
    quest.SetTier(data.Tier);
    quest.SetProgress(data.Progress);
}

}  // namespace MonthlyPass::Logic
