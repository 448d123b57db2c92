#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "foundation/Reward.h"
#include "gameplay/KBallType.h"
#include "liveops/LiveOpsConfig.h"
#include "liveops/LiveOpsPlayerData.h"
#include "liveops/bots/BotConfig.h"

// The colour race's configuration: the total that fills a vial, the streak cap, the benchmark
// and placing rewards and the five opponents.
class ColorChaseConfig : public LiveOpsConfig {
public:
    static constexpr const char* kLiveOpsKey = "ColorChase";

    struct BenchmarkReward {
        static constexpr bool JsonMemberNamesAnyCase = true;

        int32_t RequiredMarbles = 0;
        std::vector<Reward> Rewards;

        template <class F>
        void JsonFields(F& f) {
            f.field("RequiredMarbles", RequiredMarbles);
            f.field("Rewards", Rewards);
        }
    };

    int32_t MaxMarbleCount = 0;
    int32_t MaxWinStreak = 0;
    std::optional<std::vector<BenchmarkReward>> BenchmarkRewards;
    std::vector<std::vector<Reward>> PlacingRewards;
    std::vector<BotConfig> BotConfigs;

    std::string LiveOpsKey() const override { return kLiveOpsKey; }
    engine::Json ToJson() const override { return engine::JsonRecord::ToJson(*this); }

    template <class F>
    void JsonFields(F& f) {
        BaseFields(f);
        f.field("MaxMarbleCount", MaxMarbleCount);
        f.field("MaxWinStreak", MaxWinStreak);
        f.field("BenchmarkRewards", BenchmarkRewards);
        f.field("PlacingRewards", PlacingRewards);
        f.field("BotConfigs", BotConfigs);
    }
};

// The player's colour, total and streak. The total is mirrored in its own user key, which the
// end record reads.
class ColorChasePlayerData : public LiveOpsPlayerData {
public:
    KBallType ColorToCollect = KBallType::any;
    int32_t WinStreak = 0;
    std::optional<std::vector<bool>> ClaimedBenchmarkRewards;
    bool SawResults = false;

    int32_t MarblesCollected() const { return marblesCollected_; }
    // Also writes the mirror.
    void SetMarblesCollected(int32_t total);
    // The mirror's value.
    static int32_t LastMarbleCount();

    void InitializeClaimedBenchmarkRewards(int32_t count);
    void RegisterBenchmarkRewardClaim(int32_t index, int32_t count);
    void SetColorToCollectAndSave(KBallType colour);
    void RegisteredSawResultsAndSave();
    void RegisterCollectedMarbles(int32_t n) { SetMarblesCollected(marblesCollected_ + n); }
    void IncreaseWinStreak() { ++WinStreak; }
    void ResetWinStreak() { WinStreak = 0; }
    void SetWinStreak(int32_t n) { WinStreak = n; }

    std::string LiveOpsKey() const override { return ColorChaseConfig::kLiveOpsKey; }
    engine::Json ToJson() const override { return engine::JsonRecord::ToJson(*this); }

    template <class F>
    void JsonFields(F& f) {
        BaseFields(f);
        f.field("ColorToCollect", ColorToCollect);
        f.field("MarblesCollected", marblesCollected_);
        f.field("WinStreak", WinStreak);
        f.field("ClaimedBenchmarkRewards", ClaimedBenchmarkRewards);
        f.field("SawResults", SawResults);
    }

private:
    int32_t marblesCollected_ = 0;
};
