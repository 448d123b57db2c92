#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "foundation/Reward.h"
#include "liveops/LiveOpsConfig.h"
#include "liveops/bots/BotConfig.h"
#include "liveops/bots/PlacingRewardsConfig.h"

// The chakra race's configuration: its nine opponents, the placing rewards and the score
// thresholds that pay while it runs.
class ChakraChampConfig : public LiveOpsConfig {
public:
    static constexpr const char* kLiveOpsKey = "ChakraChamp";

    // One threshold; numbered from 1 in list order.
    struct BenchmarkReward {
        static constexpr bool JsonMemberNamesAnyCase = true;

        int32_t RequiredScore = 0;
        std::vector<Reward> Rewards;

        template <class F>
        void JsonFields(F& f) {
            f.field("RequiredScore", RequiredScore);
            f.field("Rewards", Rewards);
        }
    };

    std::vector<BotConfig> BotConfigs;
    std::vector<PlacingRewardsConfig> PlacingConfigs;
    std::vector<BenchmarkReward> BenchmarkRewards;

    // Written for the backend's tools; the race itself never reads it.
    int32_t MaxScore() const { return 0; }

    std::string LiveOpsKey() const override { return kLiveOpsKey; }
    engine::Json ToJson() const override { return engine::JsonRecord::ToJson(*this); }

    template <class F>
    void JsonFields(F& f) {
        BaseFields(f);
        f.field("BotConfigs", BotConfigs);
        f.field("PlacingConfigs", PlacingConfigs);
        f.field("BenchmarkRewards", BenchmarkRewards);
        f.writeOnly("MaxScore", MaxScore());
    }
};
