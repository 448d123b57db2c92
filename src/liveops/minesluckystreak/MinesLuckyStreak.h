#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Routine.h"
#include "foundation/Subscription.h"
#include "liveops/LiveOps.h"
#include "liveops/MapUIService.h"
#include "liveops/minesluckystreak/MinesLuckyStreakConfig.h"

namespace CustomEventSystem {
struct SceneMapHUDEventIconMessage;
struct QuestSidebarLoadedMessage;
}  // namespace CustomEventSystem

// The mines streak: every level won in a row on the level frontier (or a master level) raises
// the streak up to its cap, and each such level starts with as many marbles turned into mines.
// A fail there loses the streak unless the player buys it back from the level-failed popup.
class MinesLuckyStreak : public LiveOps<MinesLuckyStreakConfig, MinesLuckyStreakPlayerData> {
public:
    static constexpr const char* EventKey = MinesLuckyStreakConfig::kLiveOpsKey;

    MinesLuckyStreak();
    ~MinesLuckyStreak() override;

    // The registry's event, or none.
    static MinesLuckyStreak* Current();

    void End() override;
    void Dispose() override;
    void LoadNewConfig(MinesLuckyStreakConfig config) override;
    void LogAnalyticsEndEvent() override;
    void OnFetchPlayerData(bool success) override;

    // ---- Queries of the level screens ----
    bool PlayerHasSomeMineStreak() const;
    bool ShouldShowOnLevelWin() const;
    bool ShouldShowOnPlayPopup(int32_t levelNumber, bool isMasterLevel) const;
    int32_t GetCurrentStreak() const { return playerData_ ? playerData_->WinStreak : 0; }
    int32_t GetStartLevelStreak() const { return _levelStartStreak; }
    int32_t MaxMineStreak() const { return Config() ? Config()->MaxMineStreak : 0; }
    int32_t GetBuyPrice() const;
    bool StreakPlayableLevel() const { return _streakPlayableLevel; }

    // Run by the level controller after the marbles have rolled in; play waits for it.
    engine::Routine ShowLuckyStreakInLevelSplash();

    void ShowEventStartPopup();
    void StartEvent();
    // On the map the end is checked against UTC.
    void EndIfNeeded();

    MapUIService* mapUIService() const { return _mapUIService.get(); }

private:
    void CreateServices();
    void OnSceneMapLoaded();
    void OnLevelStarted();
    void OnLevelPassed();
    void OnLevelFailed();
    void OnSaveProgressBought();
    void OnSceneMapEventIcon(const CustomEventSystem::SceneMapHUDEventIconMessage& message);
    void OnQuestSidebarLoaded(const CustomEventSystem::QuestSidebarLoadedMessage& message);
    std::function<void()> Guarded(std::function<void(MinesLuckyStreak&)> call) const;

    int32_t _levelStartStreak = 0;
    bool _streakPlayableLevel = false;
    std::unique_ptr<MapUIService> _mapUIService;

    std::shared_ptr<MinesLuckyStreak*> self_ = std::make_shared<MinesLuckyStreak*>(this);
    std::vector<CustomEventSystem::Subscription> subscriptions_;
};
