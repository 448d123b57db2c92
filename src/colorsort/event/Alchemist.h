#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "colorsort/Config.h"
#include "colorsort/event/AlchemistConfig.h"
#include "colorsort/event/AlchemistPlayerData.h"
#include "foundation/Subscription.h"
#include "liveops/LiveOps.h"
#include "liveops/MapUIService.h"

namespace CustomEventSystem {
struct SceneMapLoadedMessage;
struct SceneMapHUDEventIconMessage;
struct QuestSidebarLoadedMessage;
struct DeepLinkShowAlchemistMessage;
struct AlchemistSceneLoaded;
}  // namespace CustomEventSystem

namespace ColorSort {

// The colour-sort event: a live op with a fixed series of puzzle levels, one ticket a level,
// stars for won levels and rewards after the last. It shows itself on the map while it runs,
// greets the player when it starts and tells an unfinished player once when it ended.
class Alchemist : public LiveOps<AlchemistConfig, AlchemistPlayerData> {
public:
    static constexpr const char* kSceneName = "SceneAlchemist";
    static constexpr const char* kMapScene = "SceneMap";
    static constexpr const char* kFunnel = "alchemist_minigame";
    static constexpr const char* kMiniGameName = "alchemist";
    static constexpr float kReturnDelaySeconds = 2;

    Alchemist();
    ~Alchemist() override;

    void Dispose() override;
    void LoadNewConfig(AlchemistConfig config) override;
    void OnFetchPlayerData(bool success) override;

    // Every configured level won (exactly).
    bool IsCompleted();
    // At least as many won levels as configured ones.
    bool IsFinishedEvent();
    int32_t GetTicketCount();
    int32_t GetTotalStarCount();
    const std::vector<AlchemistPlayerLevelData>& GetProgress();
    void SavePLayerData();
    // The fill a won level's bottle starts with once its fill has played: stars / 3; else 0.
    float BottleStartFill(int32_t level);

    void StartEvent();
    void End() override;

    // The ticket offer; with `loadLevel` the level starts once a ticket was bought or won.
    void GetTickets(int32_t level, int32_t forcedLevel, bool loadLevel);
    void OnBuyTickets(int32_t level, int32_t forcedLevel, bool loadLevel);
    void OnWatchAdForTicket(int32_t level, int32_t forcedLevel, bool loadLevel);
    // Takes `price` gold through the backend, then `onSuccess`; not enough gold opens the shop.
    void AbstractOnBuy(const std::string& place, int32_t price, std::function<void()> onSuccess);

    // Starts a level: -1 for `level` is the next one to play, -1 for `forcedLevel` draws the
    // file from the level's pool. False when nothing started (no ticket: the offer is open; a
    // level or file that does not exist: logged).
    bool LoadLevel(int32_t level, int32_t forcedLevel);
    // Records a won level and returns to the event scene 2 seconds later.
    void PassALevel(int32_t level, int32_t stars);
    void LevelPLayed(int32_t level, bool passed, const AlchemistLevelStats& stats);

    // Builds the event scene's tower; the first entry ever is reported and remembered.
    void OnAlchemistSceneLoaded(const CustomEventSystem::AlchemistSceneLoaded& message);

    // The game configuration of the level being played (kept after it for the developer tools).
    ColorSort::Config CurrentConfig;
    // What the attempt in play has used.
    const AlchemistLevelStats& currentStats() const { return stats_; }
    std::unique_ptr<MapUIService> _mapUIService;

private:
    void CreateServices();
    void OnSceneMapLoaded(const CustomEventSystem::SceneMapLoadedMessage& message);
    void OnSceneMapEventIcon(const CustomEventSystem::SceneMapHUDEventIconMessage& message);
    void OnQuestSidebarLoaded(const CustomEventSystem::QuestSidebarLoadedMessage& message);
    void DeepLinkShowAlchemist(const CustomEventSystem::DeepLinkShowAlchemistMessage& message);
    static void OnMapIconClick();
    void ShowFailScreen();
    void OnTicketBought(int32_t level, int32_t forcedLevel, bool loadLevel, const char* reason);

    // The three boost offers of a level.
    enum class Boost { Vial, Undo, Moves };
    void OfferBoost(Boost boost);
    void OnBoostBought(Boost boost, bool withGold);
    void OnLevelLost(int32_t level, int32_t forcedLevel);
    void OnLevelWon(int32_t level);
    ColorSort::Config BuildConfig(ColorSortLevel level, int32_t levelIndex, int32_t forcedLevel);
    // Runs `call` on this event while it lives; the game and popups may outlast it.
    std::function<void()> Guarded(std::function<void(Alchemist&)> call);

    AlchemistLevelStats stats_;
    std::shared_ptr<Alchemist*> self_ = std::make_shared<Alchemist*>(this);
    std::vector<CustomEventSystem::Subscription> subscriptions_;
};

}  // namespace ColorSort
