#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/JsonRecord.h"
#include "foundation/Reward.h"
#include "liveops/LiveOps.h"
#include "liveops/LiveOpsConfig.h"
#include "liveops/LiveOpsPlayerData.h"

// One day of the calendar event.
struct CalendarRewardsUnlockData {
    bool IsRewardCollected = false;
    bool IsRewardAvailable = false;
    bool IsRewardShown = false;
    bool LevelCompleted = false;
    // Midnight that begins the day, as local ticks.
    int64_t RewardStartTime = 0;
    std::vector<Reward> RewardItems;
    std::string SkinId;
    int32_t _index = 0;

    engine::DateTime RewardStart() const { return engine::DateTime(RewardStartTime, engine::DateTimeKind::Local); }

    template <class F>
    void JsonFields(F& f) {
        f.field("IsRewardCollected", IsRewardCollected);
        f.field("IsRewardAvailable", IsRewardAvailable);
        f.field("IsRewardShown", IsRewardShown);
        f.field("LevelCompleted", LevelCompleted);
        f.field("RewardStartTime", RewardStartTime);
        f.field("RewardItems", RewardItems);
        f.field("SkinId", SkinId);
        f.field("_index", _index);
    }
};

// The calendar's configuration, which also carries the player's progress in its days.
class CalendarConfig : public LiveOpsConfig {
public:
    static constexpr const char* kLiveOpsKey = "Calendar";

    std::vector<CalendarRewardsUnlockData> RewardsData;
    std::string SkinId;

    std::string LiveOpsKey() const override { return kLiveOpsKey; }
    engine::Json ToJson() const override { return engine::JsonRecord::ToJson(*this); }

    template <class F>
    void JsonFields(F& f) {
        BaseFields(f);
        f.field("RewardsData", RewardsData);
        f.field("SkinId", SkinId);
    }
};

// The framework wants a player-data type; the calendar keeps its progress in its configuration
// and stores none.
class CalendarPlayerData : public LiveOpsPlayerData {
public:
    std::string LiveOpsKey() const override { return CalendarConfig::kLiveOpsKey; }
    engine::Json ToJson() const override { return engine::JsonRecord::ToJson(*this); }

    template <class F>
    void JsonFields(F& f) {
        BaseFields(f);
    }
};

// The calendar event: a present a day for a fixed number of days. So far what the celebration
// notifications read of it: its days, whether it has started and ended.
class Calendar : public LiveOps<CalendarConfig, CalendarPlayerData> {
public:
    Calendar() : LiveOps(CalendarConfig::kLiveOpsKey) {}

    // The days, in day order; empty without a configuration.
    const std::vector<CalendarRewardsUnlockData>& RewardsData() const;
    bool IsStarted() const { return HasStarted(); }

    void LoadNewConfig(CalendarConfig config) override {
        config_ = std::make_unique<CalendarConfig>(std::move(config));
        config_->SaveToPrefs();
    }
    void Dispose() override {}
};

inline const std::vector<CalendarRewardsUnlockData>& Calendar::RewardsData() const {
    static const std::vector<CalendarRewardsUnlockData> none;
    return config_ ? config_->RewardsData : none;
}
