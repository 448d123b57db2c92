#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "events/legacy/EventData.h"
#include "events/legacy/LiveEventController.h"
#include "foundation/GameResource.h"
#include "liveops/KDailyPrizeData.h"
#include "player/KPlayerPrefs.h"

// The segmentation mechanic's player data, stored under "SegmentationMechanicsData".
class SegmentationMechanicsData : public EventData {
public:
    static constexpr const char* StoreKey = KPlayerPrefs::SEGMENTATION_MECHANICS_DATA;

    // The session count for which the motives were last fetched.
    int32_t LastSession = -1;
    // UTC; when the life rewards were last set up or handed out.
    engine::DateTime LastLifeOverrideDate = engine::DateTime::MinValue;
    // Keyed by the life count at which they are given.
    std::map<int32_t, std::vector<GameResource>> LifeRewardsPerLifeCount;
    // Daily-prize days (0-based) and their replacements.
    std::optional<std::map<int32_t, KDailyPrizeData::DPDailyItem>> DailyPrizeOverrides;

    // The device copy always wins.
    std::shared_ptr<EventData> Merge(const std::shared_ptr<EventData>& conflictedData) override;

    template <class F>
    void JsonFields(F& f) {
        f.field("LastSession", LastSession);
        f.field("LastLifeOverrideDate", LastLifeOverrideDate);
        f.field("LifeRewardsPerLifeCount", LifeRewardsPerLifeCount);
        f.field("DailyPrizeOverrides", DailyPrizeOverrides);
        f.field("TimeSaved", TimeSaved);
        f.field("EventVersion", EventVersion);
    }
};

// The event of the "motiveSegmentationMechanics" configuration. Once per session it asks the
// backend how the player is segmented; a qualifying player gets timed unlimited lives when the
// lives drop to 2 or 0 (once per UTC day each) and three unlimited-lives days in the daily prize.
// As configured today it completes as soon as the remote settings are in, before any of that runs.
class SegmentationMechanicsController : public LiveEventController {
public:
    struct LifeChangeIntent {
        int32_t OldLifeCount = 0;
        int32_t NewLifeCount = 0;
        bool Down() const { return NewLifeCount < OldLifeCount; }
        bool Up() const { return OldLifeCount < NewLifeCount; }
    };
    // The names are the keys of the backend's motive answer.
    enum class PlayerMotiveConditions : int32_t { ssCondition = 0, livesCondition = 1 };

    explicit SegmentationMechanicsController(::EventState state) : LiveEventController(std::move(state)) {}
    ~SegmentationMechanicsController() override;

    std::optional<LifeChangeIntent> currentLifeChangeIntent;

    void Initialize() override;
    void Update() override;
    void Deinitialize() override;
    std::shared_ptr<EventData> LoadLocalData() override;
    void SaveLocalData() override;
    void LoadRemoteData(std::function<void(std::shared_ptr<EventData>)> loaded,
                        std::function<void(const std::string&)> failed) override;
    std::shared_ptr<EventData> CreateDefaultData() override;
    void StartEvent() override {}
    void OnMapButtonClicked() override {}

    void CheckRemoteConfigAndStart();
    void GetPlayerMotives();
    // The backend's answer: a qualifying one sets the overrides; any answer records the session.
    void OnPlayerMotives(const std::map<std::string, bool>& conditions);
    // Bit 1 for "livesCondition" false, bit 0 for "ssCondition" false.
    static int32_t MotiveConditionsToMotiveMask(const std::map<std::string, bool>& conditions);
    void OnLifeAmountChanged(int32_t oldValue, int32_t newValue);
    void ProcessLifeChangeIntent(const std::optional<LifeChangeIntent>& intent);
    void SetOverrides();
    void SetLifeOverrides();
    void SetDailyPrizeOverrides();

    SegmentationMechanicsData* data() const { return dynamic_cast<SegmentationMechanicsData*>(Data.get()); }

private:
    uint64_t remoteConfigToken_ = 0;
    std::vector<uint64_t> lifeListenerTokens_;
};
