#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Subscription.h"
#include "liveops/LiveOps.h"
#include "liveops/MapUIService.h"
#include "liveops/bots/BotService.h"
#include "liveops/bots/RankingEventAnalyticsService.h"
#include "liveops/flowerdash/FlowerDashConfig.h"
#include "liveops/flowerdash/FlowerDashPopupManager.h"
#include "player/PlayerPrefBool.h"
#include "player/PlayerPrefString.h"

namespace CustomEventSystem {
struct SceneMapHUDEventIconMessage;
struct QuestSidebarLoadedMessage;
}  // namespace CustomEventSystem

// The flower race: every first-time pass of the frontier level (or any master level) grows the
// player's streak, a fail of it cuts the streak to 0, and the best streak of the event races six
// simulated opponents. The player's flower stands in the middle of seven lanes.
class FlowerDash : public LiveOps<FlowerDashConfig, FlowerDashPlayerData> {
public:
    static constexpr int32_t PlayerIndex = 3;
    static constexpr int32_t BotCount = 6;
    static constexpr const char* RewardTitleKey = "congratulations";
    static constexpr const char* BotSeedFormat = "flower_dash_bot_config_{0}_{1}";

    FlowerDash();
    ~FlowerDash() override;

    void End() override;
    void Dispose() override;
    void LoadNewConfig(FlowerDashConfig config) override;
    void LogAnalyticsStartEvent() override;
    void LogAnalyticsEndEvent() override;
    void OnFetchPlayerData(bool success) override;

    // A score's share of the maximum (0 to 1) to its share of the lane's height (0 to 1).
    static float ProgressCurve(float x);
    // The config's bots in this player's fixed order for the config's version.
    static std::vector<BotConfig> ShuffledBotConfigs(const FlowerDashConfig& config);

    // The play button of the main popup: the next level (or a master level).
    void ShowPlayPopup();
    void IncrementCurrentScore();
    void ResetScore();

    // `animationFrom`/`animationTo` -1: no growth animation.
    void ShowMainPopup(FlowerDashMainPopup::PopupState state, int32_t animationFrom = -1, int32_t animationTo = -1);
    void ShowResults();
    void CollectPlacingRewards();

    // The lanes' placings at the last main-popup showing, lane order; empty before the first.
    std::vector<int32_t> PreviousPlacings() const;
    bool SilhouetteActive() const { return _silhouetteActive.Get(); }

    BotService* botService() const { return _botService.get(); }
    MapUIService* mapUIService() const { return _mapUIService.get(); }
    FlowerDashPopupManager* popupManager() const { return _popupManager.get(); }
    bool showMainPopupOnMapLoad() const { return _showMainPopupOnMapLoad; }

private:
    void CreateServices();
    void ResetServices();
    bool Ready() const { return HasServices() && _botService && _popupManager; }
    void OnLevelEnd(bool passed, bool firstTime, bool isMasterLevel);
    void OnSceneMapLoaded();
    void OnFirstEnteredInMap();
    void OnSceneMapEventIcon(const CustomEventSystem::SceneMapHUDEventIconMessage& message);
    void OnQuestSidebarLoaded(const CustomEventSystem::QuestSidebarLoadedMessage& message);
    // Runs `call` on this event while it lives; popups may outlast it.
    std::function<void()> Guarded(std::function<void(FlowerDash&)> call) const;

    PlayerPrefVariables::PlayerPrefBool _silhouetteActive;
    std::unique_ptr<PlayerPrefVariables::PlayerPrefString> _previousPlacingsPlayerPref;
    std::unique_ptr<RankingEventAnalyticsService> _analyticsService;
    std::unique_ptr<BotService> _botService;
    std::unique_ptr<MapUIService> _mapUIService;
    std::unique_ptr<FlowerDashPopupManager> _popupManager;
    bool _showMainPopupOnMapLoad = false;
    int32_t _previousScore = 0;

    std::shared_ptr<FlowerDash*> self_ = std::make_shared<FlowerDash*>(this);
    std::vector<CustomEventSystem::Subscription> subscriptions_;
};
