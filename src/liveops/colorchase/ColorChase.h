#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Random.h"
#include "foundation/Subscription.h"
#include "gameplay/KBallType.h"
#include "liveops/LiveOps.h"
#include "liveops/MapUIService.h"
#include "liveops/bots/BotService.h"
#include "liveops/bots/PlacingRewardsConfig.h"
#include "liveops/bots/RankingEventAnalyticsService.h"
#include "liveops/colorchase/ColorChaseConfig.h"

namespace CustomEventSystem {
struct SceneMapHUDEventIconMessage;
struct QuestSidebarLoadedMessage;
}  // namespace CustomEventSystem

// The colour race: the player picks one of the six plain colours, every burst marble of it counts,
// a win streak on the level frontier multiplies a won level's haul, and the total races five
// simulated opponents, fills a vial and unlocks benchmark rewards.
class ColorChase : public LiveOps<ColorChaseConfig, ColorChasePlayerData> {
public:
    static constexpr int32_t BotCount = 5;
    static constexpr float BenchmarkGrantDelaySeconds = 1;
    static constexpr const char* BenchmarkRewardType = "color_chase_threshold_";
    static constexpr const char* BenchmarkReason = "ColorChaseBenchmarkReward";

    // The 13 parameters of the main popup, in their order.
    enum MainPopupParam {
        ParamColor, ParamTotal, ParamMaxMarbleCount, ParamEnd, ParamBenchmarks, ParamPlacing,
        ParamPlacingRewards, ParamBotProgress, ParamAnimationFrom, ParamAnimationTo, ParamInfoAction,
        ParamClaimAction, ParamBenchmarkCallback, MainPopupParamCount
    };

    ColorChase();
    ~ColorChase() override;

    // The registry's event, or none.
    static ColorChase* Current();

    void End() override;
    void Dispose() override;
    void LoadNewConfig(ColorChaseConfig config) override;
    void LogAnalyticsStartEvent() override;
    void LogAnalyticsEndEvent() override;
    void OnFetchPlayerData(bool success) override;

    // A total's share of the vial's maximum (0 to 1) to the vial's fill (0 to 1).
    static float ProgressCurve(float x);
    static std::vector<PlacingRewardsConfig> PlacingRewardsToConfig(const std::vector<std::vector<Reward>>& rewards);

    void StartEvent();
    void PickColorToCollect(KBallType colour);
    void ShowTutorialAndPickColorPopup();
    void ShowColorPickPopup();
    static void ShowTutorialPopupOver();
    void ShowMainPopup();
    void ShowMainPopup(int32_t animationCountFrom, int32_t animationCountTo);
    void ShowMainPopupOnEnd();
    void ShowResults();
    void CollectPlacingRewards();
    void GiveBenchmarkRewards(bool delay);
    // Puts the chosen colour into a level whose colours lack it, in place of one drawn entry.
    void AdjustLevelMarbleColors(std::vector<KBallType>& ballTypesInLevel, engine::Random& random);

    // ---- Developer operations ----
    void TestRegisterMarbles(int32_t n);
    void TestWinStreak(int32_t n);

    int32_t destroyedMarblesInLevel() const { return _destroyedMarblesInLevel; }
    bool showMainPopupOnMapLoad() const { return _showMainPopupOnMapLoad; }
    BotService* botService() const { return _botService.get(); }
    MapUIService* mapUIService() const { return _mapUIService.get(); }

private:
    void CreateServices();
    void GrantBenchmarkRewards();
    void OnLevelPassedOrFailed(bool passed, bool firstTime, bool isMasterLevel);
    void OnMarbleDestroyed(KBallType type);
    void OnSceneMapLoaded();
    void OnSceneGameLoaded();
    void OnSceneMapEventIcon(const CustomEventSystem::SceneMapHUDEventIconMessage& message);
    void OnQuestSidebarLoaded(const CustomEventSystem::QuestSidebarLoadedMessage& message);
    std::vector<std::any> MainPopupParameters(int32_t from, int32_t to, bool atEnd);
    void QueueMainPopup(std::vector<std::any> params);
    std::function<void()> Guarded(std::function<void(ColorChase&)> call) const;

    int32_t _destroyedMarblesInLevel = 0;
    bool _showMainPopupOnMapLoad = false;
    int32_t _previousMarbleCount = 0;
    std::unique_ptr<RankingEventAnalyticsService> _analyticsService;
    std::unique_ptr<BotService> _botService;
    std::unique_ptr<MapUIService> _mapUIService;
    bool _inLevel = false;
    bool _isColorSelected = false;

    std::shared_ptr<ColorChase*> self_ = std::make_shared<ColorChase*>(this);
    std::vector<CustomEventSystem::Subscription> subscriptions_;
};
