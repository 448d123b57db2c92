#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "liveops/LiveOpsConfig.h"
#include "liveops/LiveOpsPlayerData.h"

// The mines streak's configuration: the streak's cap and the gold price of saving a lost streak,
// by the streak held when the failed level started.
class MinesLuckyStreakConfig : public LiveOpsConfig {
public:
    static constexpr const char* kLiveOpsKey = "MinesLuckyStreak";

    int32_t MaxMineStreak = 0;
    std::optional<std::vector<int32_t>> BuyPrices;

    std::string LiveOpsKey() const override { return kLiveOpsKey; }
    engine::Json ToJson() const override { return engine::JsonRecord::ToJson(*this); }

    template <class F>
    void JsonFields(F& f) {
        BaseFields(f);
        f.field("MaxMineStreak", MaxMineStreak);
        f.field("BuyPrices", BuyPrices);
    }
};

// The player's streak; the mutators leave the saving to the event.
class MinesLuckyStreakPlayerData : public LiveOpsPlayerData {
public:
    int32_t WinStreak = 0;
    int32_t HighestWinStreak = 0;

    void IncreaseWinStreak() { SetWinStreak(WinStreak + 1); }
    void SetWinStreak(int32_t streak) {
        WinStreak = streak;
        if (HighestWinStreak < WinStreak) HighestWinStreak = WinStreak;
    }
    void ResetWinStreak() { WinStreak = 0; }

    std::string LiveOpsKey() const override { return MinesLuckyStreakConfig::kLiveOpsKey; }
    engine::Json ToJson() const override { return engine::JsonRecord::ToJson(*this); }

    template <class F>
    void JsonFields(F& f) {
        BaseFields(f);
        f.field("WinStreak", WinStreak);
        f.field("HighestWinStreak", HighestWinStreak);
    }
};
