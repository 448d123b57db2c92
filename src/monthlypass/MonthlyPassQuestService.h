#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Task.h"
#include "foundation/Subscription.h"
#include "monthlypass/quests/QuestSystemService.h"

namespace MonthlyPass::Logic {

class MonthlyPassService;
class MonthlyPassDao;
class MonthlyPassUIController;

// A quest group of the pool had nothing to draw.
class MonthlyPassNotEnoughQuestsException : public std::runtime_error {
public:
    MonthlyPassNotEnoughQuestsException() : std::runtime_error("Not enough quests") {}
    explicit MonthlyPassNotEnoughQuestsException(const std::string& message) : std::runtime_error(message) {}
    MonthlyPassNotEnoughQuestsException(const std::string& message, const std::exception&)
        : std::runtime_error(message) {}
};

// The pass's three quests: drawn once a day at the reset time of the local clock (the fixed
// introduction set until the season's introduction is done), restored from the player data in
// between, their finished tiers turned into XP.
class MonthlyPassQuestService {
public:
    static constexpr int NumberOfQuests = 3;
    // One generator per draw; tests install a seeded one.
    static inline std::function<engine::Random()> RandomFactory;

    explicit MonthlyPassQuestService(MonthlyPassService& service,
                                     std::unique_ptr<QuestSystemService> questService = nullptr);
    ~MonthlyPassQuestService();
    MonthlyPassQuestService(const MonthlyPassQuestService&) = delete;
    MonthlyPassQuestService& operator=(const MonthlyPassQuestService&) = delete;

    // A new service once its quests are drawn or restored; null when a draw could not be saved.
    // Ends with MonthlyPassNotEnoughQuestsException when the pool cannot fill the three.
    static engine::Task<std::shared_ptr<MonthlyPassQuestService>> CreateInstance(MonthlyPassService& service);

    QuestSystemService* QuestSystem() const { return _questService.get(); }
    const std::vector<std::shared_ptr<Quest>>& Quests() const { return _quests; }
    // Disposes the quests of the list it replaces.
    void SetQuests(std::vector<std::shared_ptr<Quest>> quests);
    const QuestTierXpRewards& TierXpRewards() const;
    engine::DateTime ResetTime() const;
    // When the running reset poll posts its refresh; the minimum date when none runs.
    engine::DateTime NextReset() const { return _nextReset; }

    void SaveQuestProgress();
    // The saved three when they stand in the pool, else a new draw.
    void ReadQuestsFromPlayerData();

    const QuestConfig* GetQuestConfigByType(std::string_view type) const;
    int32_t GetNextGoal(const QuestData& questData) const;
    float GetNormalizedQuestProgress(const QuestData& questData) const;
    std::string GetQuestDescription(const QuestData& questData) const;
    bool IsQuestStateOutdated(const QuestData& questData) const;
    bool IsQuestCompleted(const QuestData& questData) const;

    // Debug menu: exactly three of each. A negative progress value takes progress back (not below 0).
    void SetQuestsByType(const std::vector<std::string>& types);
    void AddProgressToQuests(const std::vector<int32_t>& values);

    void Dispose();

private:
    engine::Task<bool> Initialize();
    engine::Task<bool> GenerateNewQuests();
    engine::Routine CheckForNewQuests(engine::DateTime nextReset);
    std::shared_ptr<Quest> CreateFromState(const QuestData& state) const;
    MonthlyPassDao* Dao() const;
    MonthlyPassUIController* UIController() const;
    void OnQuestTierComplete(Quest& quest, QuestTier completedTier);

    MonthlyPassService& _service;
    std::unique_ptr<QuestSystemService> _questService;
    std::vector<std::shared_ptr<Quest>> _quests;
    // Copies taken when the last level loaded; a failed save at the home screen goes back to them.
    std::vector<QuestData> _questStatesBeforeLastLevel;
    engine::DateTime _nextReset = engine::DateTime::MinValue;
    engine::RoutineHandle _checkForNewQuests;
    std::vector<CustomEventSystem::Subscription> _subscriptions;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace MonthlyPass::Logic
