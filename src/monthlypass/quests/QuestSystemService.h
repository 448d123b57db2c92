#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/Random.h"
#include "foundation/LevelDataProvider.h"
#include "foundation/Subscription.h"
#include "monthlypass/quests/Quest.h"
#include "monthlypass/quests/QuestConfig.h"
#include "monthlypass/quests/QuestData.h"
#include "monthlypass/quests/QuestKinds.h"
#include "monthlypass/quests/QuestMessages.h"

namespace MonthlyPass::Logic {

// The tier engine: moves quests through their tiers as progress comes in, keeps their saved
// states up to date and announces each finished tier; also makes live quests from the pool.
class QuestSystemService {
public:
    // A generator for one group draw.
    using RandomSource = std::function<engine::Random()>;

    // `data` is the saved state the engine keeps up to date (the one inside the stored player
    // data); null means no current quests. Without `random`, every draw takes a fresh generator.
    QuestSystemService(QuestSystemConfig config, std::shared_ptr<QuestSystemData> data,
                       RandomSource random = {});
    ~QuestSystemService() { Dispose(); }
    QuestSystemService(const QuestSystemService&) = delete;
    QuestSystemService& operator=(const QuestSystemService&) = delete;

    void Dispose();

    // The player data was replaced (or reset): count into the new record from now on.
    void UpdateData(std::shared_ptr<QuestSystemData> data) { _data = std::move(data); }
    const std::shared_ptr<QuestSystemData>& Data() const { return _data; }
    const QuestSystemConfig& Config() const { return _config; }

    // The kind of that name, or null.
    static const QuestKind* FindQuestTypeByName(std::string_view name);
    // Bronze, progress 0; null when the kind is unknown.
    static std::shared_ptr<Quest> CreateQuestFromConfig(const QuestConfig& config);
    // The configuration's kind, group and goals with the saved tier and progress; null when unknown.
    static std::shared_ptr<Quest> CreateQuestFromPlayerData(const QuestConfig& config, const QuestData& data);
    // From the first pool entry of that type; null when the pool has none.
    std::shared_ptr<Quest> CreateQuestFromType(std::string_view questType) const;
    // A random quest of the group, preferring those the player can complete now; null when the
    // pool has no known kind in the group.
    std::shared_ptr<Quest> GenerateQuestFromGroup(QuestGroup group);

    void OnQuestProgressChanged(const CustomEventSystem::QuestProgressChangedMessage& message);

private:
    LevelDataProvider _levelDataProvider;
    QuestSystemConfig _config;
    std::shared_ptr<QuestSystemData> _data;
    RandomSource random_;
    CustomEventSystem::Subscription progressChanged_;
};

}  // namespace MonthlyPass::Logic
