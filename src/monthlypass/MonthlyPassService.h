#pragma once

#include <memory>
#include <string>

#include "monthlypass/MonthlyPassConfig.h"
#include "monthlypass/MonthlyPassQuestService.h"

class SeasonalSkinService;

namespace MonthlyPass::Logic {

class MonthlyPassDao;

// The owner of the monthly pass: the configuration in force, whether the full pass runs, and the
// sub-services the others reach through it. Held by a shared pointer, so that a store's reply
// arriving after the service was dropped finds nothing to touch.
class MonthlyPassService : public std::enable_shared_from_this<MonthlyPassService> {
public:
    // May be null: without a delivered or stored configuration the pass stays unconfigured.
    const std::shared_ptr<const MonthlyPassConfig>& Config() const { return _config; }
    bool IsInitialized() const { return _isInitialized; }
    // No configuration, or no network.
    bool Offline() const;

    MonthlyPassQuestService* QuestService() const { return _questService.get(); }
    const std::shared_ptr<MonthlyPassDao>& Dao() const { return _dao; }

    // Set by the configuration's acceptance and the initialisation.
    void SetConfig(std::shared_ptr<const MonthlyPassConfig> config) { _config = std::move(config); }
    void SetInitialized(bool value) { _isInitialized = value; }
    void SetQuestService(std::unique_ptr<MonthlyPassQuestService> questService) {
        _questService = std::move(questService);
    }
    void SetDao(std::shared_ptr<MonthlyPassDao> dao) { _dao = std::move(dao); }

    static constexpr const char* ConfigKey = "MonthlyPassConfig";
    // The delivery entry, fire and forget: the configuration's acceptance, then the player's
    // store and its first fetch.
    void LoadConfigAndInitialize(const std::string& remoteConfigJson);
    // True when a configuration is in force afterwards: a delivered one this version may take and
    // newer than the stored one is stored and taken; else the one in force, else the stored one.
    // Text that does not read throws.
    bool LoadConfig(const std::string& remoteConfigJson);
    // The season's skins; none before the pass was initialised.
    ::SeasonalSkinService* SeasonalSkinService() const { return _seasonalSkinService.get(); }
    void SetSeasonalSkinService(std::shared_ptr<::SeasonalSkinService> service) {
        _seasonalSkinService = std::move(service);
    }
    // The registry releases the service when it initialises again: replies still under way find
    // nothing to touch.
    void Dispose();
    bool Disposed() const { return _disposed; }

private:
    std::shared_ptr<const MonthlyPassConfig> _config;
    bool _isInitialized = false;
    std::unique_ptr<MonthlyPassQuestService> _questService;
    std::shared_ptr<MonthlyPassDao> _dao;
    std::shared_ptr<::SeasonalSkinService> _seasonalSkinService;
    bool _disposed = false;
};

}  // namespace MonthlyPass::Logic
