#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/JsonRecord.h"
#include "liveops/LiveOpsConfig.h"
#include "liveops/LiveOpsPlayerData.h"
#include "liveops/bots/BotConfig.h"
#include "liveops/bots/PlacingRewardsConfig.h"

// The flower race's configuration: six opponents, the rewards by placing and the streak that
// reaches the top of a lane.
class FlowerDashConfig : public LiveOpsConfig {
public:
    static constexpr const char* kLiveOpsKey = "FlowerDash";

    std::vector<BotConfig> BotConfigs;
    std::optional<std::vector<PlacingRewardsConfig>> PlacingConfigs;
    int32_t MaxScore = 0;

    std::string LiveOpsKey() const override { return kLiveOpsKey; }
    engine::Json ToJson() const override { return engine::JsonRecord::ToJson(*this); }

    template <class F>
    void JsonFields(F& f) {
        BaseFields(f);
        f.field("BotConfigs", BotConfigs);
        f.field("PlacingConfigs", PlacingConfigs);
        f.field("MaxScore", MaxScore);
    }
};

// The player's streaks in the flower race. The best streak lives in its own user key (so that
// the event can clear it at its start without saving the record); the record carries it to the
// backend and back.
class FlowerDashPlayerData : public LiveOpsPlayerData {
public:
    static std::string BestScoreKey() { return std::string(FlowerDashConfig::kLiveOpsKey) + "BestScore"; }

    int32_t CurrentScore = 0;
    bool SawResults = false;
    bool SawEvent = false;

    // Reads the best-score key.
    int32_t BestScore() const;

    void IncrementCurrentScore();
    void ResetScore();
    void MarkSawResults();
    void MarkSawEvent();
    // Clears the best-score key; the record is not saved.
    void ResetBestScore();
    // A record read from the store or the backend brings its best streak: written to the key
    // once the record is the one in force (until then it is the best the record writes).
    void AdoptRecordBestScore();

    std::string LiveOpsKey() const override { return FlowerDashConfig::kLiveOpsKey; }
    engine::Json ToJson() const override { return engine::JsonRecord::ToJson(*this); }

    template <class F>
    void JsonFields(F& f) {
        BaseFields(f);
        if constexpr (std::is_same_v<F, engine::JsonFieldWriter>)
            f.writeOnly("BestScore", recordBestScore_ ? *recordBestScore_ : BestScore());
        else
            f.field("BestScore", recordBestScore_);
        f.field("CurrentScore", CurrentScore);
        f.field("SawResults", SawResults);
        f.field("SawEvent", SawEvent);
    }

private:
    std::optional<int32_t> recordBestScore_;
};
