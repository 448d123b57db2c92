#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/Subscription.h"
#include "liveops/LiveOps.h"
#include "liveops/MapUIService.h"
#include "liveops/bots/BotService.h"
#include "liveops/bots/RankingEventAnalyticsService.h"
#include "liveops/chakrachamp/ChakraChampConfig.h"
#include "liveops/chakrachamp/ChakraChampMainPopup.h"
#include "liveops/chakrachamp/ChakraChampPlayerData.h"
#include "liveops/chakrachamp/ChakraChampPopupManager.h"

// The chakra race: full chakras made on the levels that count (the frontier level and master
// levels) race nine simulated opponents; score thresholds pay while it runs, the placing pays
// when it ends.
class ChakraChamp : public LiveOps<ChakraChampConfig, ChakraChampPlayerData> {
public:
    static constexpr int32_t BotCount = 9;
    static constexpr const char* PlacingRewardTitle = "congratulations";
    static constexpr const char* BenchmarkRewardTitle = "well_done";
    static constexpr const char* BenchmarkCause = "GetChakraChampThreshold";
    static constexpr float BenchmarkGrantDelaySeconds = 0.5f;

    ChakraChamp();
    ~ChakraChamp() override;

    void End() override;
    void Dispose() override;
    void LoadNewConfig(ChakraChampConfig config) override;
    void LogAnalyticsStartEvent() override;
    void LogAnalyticsEndEvent() override;
    void OnFetchPlayerData(bool success) override;

    void ShowPlayPopup();
    void ResetScore();
    // Adds to the score; a negative value is ignored.
    void SetScoreDebug(int32_t score);

    // The benchmark grant the main popup calls back; with `delay` it runs half a second later.
    void GiveBenchmarkRewards(bool delay);
    void ShowResults();

    int32_t chakrasMadeInLevel() const { return _chakrasMadeInLevel; }
    bool showMainPopupOnMapLoad() const { return _showMainPopupOnMapLoad; }
    const BotService* botService() const { return _botService.get(); }
    MapUIService* mapUIService() const { return _mapUIService.get(); }

private:
    void CreateServices();
    void ReleaseServices();
    void Subscribe();

    void OnFullChakra();
    void OnLevelEnd(bool firstTime, bool isMasterLevel);
    void OnSceneMapLoaded();
    void OnFirstEnteredInMap();
    void OnSceneGameLoaded();
    void OnMapIconClick();
    void ShowMainPopup(int32_t animationCountFrom, int32_t animationCountTo, ChakraChampMainPopup::PopupState state);
    void GrantBenchmarkRewards();
    void CollectPlacingRewards();
    void SaveScore(int32_t score);
    // Runs `call` on this event while it lives: popups and routines may outlast it.
    template <class... Args>
    std::function<void(Args...)> Guarded(void (ChakraChamp::*member)(Args...));

    std::unique_ptr<RankingEventAnalyticsService> _analyticsService;
    std::unique_ptr<BotService> _botService;
    std::unique_ptr<MapUIService> _mapUIService;
    std::unique_ptr<ChakraChampPopupManager> _popupManager;
    bool _showMainPopupOnMapLoad = false;
    int32_t _previousScore = 0;
    int32_t _chakrasMadeInLevel = 0;

    std::shared_ptr<ChakraChamp*> self_ = std::make_shared<ChakraChamp*>(this);
    std::vector<CustomEventSystem::Subscription> subscriptions_;
};

template <class... Args>
std::function<void(Args...)> ChakraChamp::Guarded(void (ChakraChamp::*member)(Args...)) {
    std::weak_ptr<ChakraChamp*> weak = self_;
    return [weak, member](Args... args) {
        auto self = weak.lock();
        if (self && *self) ((*self)->*member)(args...);
    };
}
