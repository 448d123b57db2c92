#pragma once

#include <cstdint>

// The daily prize's records. For now only the reward item, which the ranking tables use too.
class KDailyPrizeData {
public:
    enum class DPItemType : int32_t {
        none = 0,
        superstorm = 1,
        thunderbolt = 2,
        shockwave = 4,
        gold = 8,
        potion = 16,
        infinity_lives = 32,
        MineField = 256,
        rainbow_rush = 512,
        ChakraCharge = 1024,
        gem = 16384,
    };

    struct DPRewardItem {
        DPItemType type = DPItemType::none;
        int32_t amount = 0;  // minutes for infinite lives
        float time = 0;      // minutes
        bool operator==(const DPRewardItem&) const = default;
    };
};
