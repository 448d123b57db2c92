#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Routine.h"
#include "engine/Task.h"
#include "foundation/Subscription.h"
#include "monthlypass/MonthlyPassConfig.h"
#include "monthlypass/MonthlyPassQuestService.h"

class SeasonalSkinService;

namespace MonthlyPass::Logic {

class MonthlyPassDao;
class MonthlyPassMilestoneService;
class MonthlyPassUIController;
class MonthlyPassAnalyticsTracker;

// The owner of the monthly pass: the configuration in force, whether the full pass runs, and the
// sub-services the others reach through it. Held by a shared pointer, so that a store's reply
// arriving after the service was dropped finds nothing to touch.
class MonthlyPassService : public std::enable_shared_from_this<MonthlyPassService> {
public:
    MonthlyPassService();
    ~MonthlyPassService();
    MonthlyPassService(const MonthlyPassService&) = delete;
    MonthlyPassService& operator=(const MonthlyPassService&) = delete;

    // May be null: without a delivered or stored configuration the pass stays unconfigured.
    const std::shared_ptr<const MonthlyPassConfig>& Config() const { return _config; }
    bool IsInitialized() const { return _isInitialized; }
    // No configuration, or no network.
    bool Offline() const;
    // A configuration exists and the player's next level is below its minimum level.
    bool Locked() const;
    int32_t MinLevel() const { return _config ? _config->MinLevel : 0; }
    // The season containing now (UTC); none unless initialised, or in a gap between seasons.
    const MonthlyPassSeasonConfig* CurrentSeasonConfig() const;
    // 1 unless initialised inside a season.
    int32_t CurrentSeasonNumber() const;
    // The maximum date unless initialised inside a season.
    engine::DateTime EndTime() const;
    bool IsCurrentSeasonSeen() const;

    MonthlyPassQuestService* QuestService() const { return _questService.get(); }
    MonthlyPassMilestoneService* MilestoneService() const { return _milestoneService.get(); }
    MonthlyPassUIController* UIController() const { return _uiController.get(); }
    MonthlyPassAnalyticsTracker* AnalyticsTracker() const { return _analyticsTracker.get(); }
    const std::shared_ptr<MonthlyPassDao>& Dao() const { return _dao; }

    // Set by the configuration's acceptance and the initialisation; tests set them directly.
    void SetConfig(std::shared_ptr<const MonthlyPassConfig> config) { _config = std::move(config); }
    void SetInitialized(bool value) { _isInitialized = value; }
    void SetQuestService(std::unique_ptr<MonthlyPassQuestService> questService);
    void SetDao(std::shared_ptr<MonthlyPassDao> dao) { _dao = std::move(dao); }

    static constexpr const char* ConfigKey = "MonthlyPassConfig";
    // The delivery entry, fire and forget: the configuration's acceptance, then the player's
    // store and its first fetch.
    void LoadConfigAndInitialize(const std::string& remoteConfigJson);
    // True when a configuration is in force afterwards: a delivered one this version may take and
    // newer than the stored one is stored and taken; else the one in force, else the stored one.
    // Text that does not read throws.
    bool LoadConfig(const std::string& remoteConfigJson);

    // The full pass, or its reduced form when unconfigured, offline or locked. Ends with false
    // when the player data could not be fetched; with an error when the quests cannot be drawn.
    engine::Task<bool> Initialize(bool keepPreviousProgress);
    void InitializeAsync(std::function<void(bool completed, bool result)> callback, bool keepPreviousProgress);
    void TryInitialize(bool keepPreviousProgress, bool forceUpdateQuestStates, bool forceUpdateXpBarStates);
    void TryInitialize() { TryInitialize(false, false, false); }
    void InitializeUIOnly();
    void DisposeServices();

    // Quests read again, milestones built anew, the views told to redraw.
    void Refresh();
    void MarkCurrentSeasonSeen();
    void TrackSeasonChanged();
    // Resets the player data and runs the introduction on the home screen's first visit in an
    // unseen season.
    engine::Routine TryStartNewSeasonFlow();

    // The season's skins; none before the pass was initialised.
    ::SeasonalSkinService* SeasonalSkinService() const { return _seasonalSkinService.get(); }
    void SetSeasonalSkinService(std::shared_ptr<::SeasonalSkinService> service) {
        _seasonalSkinService = std::move(service);
    }
    // The registry releases the service when it initialises again: replies still under way find
    // nothing to touch.
    void Dispose();
    bool Disposed() const { return _disposed; }

    // Counts initialisations started: one overtaken by a later one drops what it built.
    uint64_t InitializationGeneration() const { return _generation; }
    // Initialisations started and not yet ended.
    int32_t InitializationsRunning() const { return _running; }

private:
    engine::Routine InitializeRoutine(bool keepPreviousProgress, uint64_t generation,
                                      engine::TaskCompletionSource<bool> done);
    void CloseMainPopup();

    std::shared_ptr<const MonthlyPassConfig> _config;
    bool _isInitialized = false;
    bool _firstInitializationComplete = false;
    uint64_t _generation = 0;
    int32_t _running = 0;
    std::shared_ptr<MonthlyPassQuestService> _questService;
    std::unique_ptr<MonthlyPassMilestoneService> _milestoneService;
    std::unique_ptr<MonthlyPassUIController> _uiController;
    std::unique_ptr<MonthlyPassAnalyticsTracker> _analyticsTracker;
    std::shared_ptr<MonthlyPassDao> _dao;
    std::shared_ptr<::SeasonalSkinService> _seasonalSkinService;
    std::vector<CustomEventSystem::Subscription> _subscriptions;
    bool _disposed = false;
};

}  // namespace MonthlyPass::Logic
