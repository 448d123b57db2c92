#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "foundation/Reward.h"

// The daily prize's records: the reward item of the older cells, one day of the table, and the
// stored day and date of the last claim.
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

    // One day of the five-day table.
    struct DPDailyItem {
        std::vector<Reward> rewardItems;
        template <class F>
        void JsonFields(F& f) {
            f.field("rewardItems", rewardItems);
        }
    };
    using Table = std::vector<DPDailyItem>;

    // The day (1 to 5) last claimed; 0 when never claimed.
    static int32_t GetCurrentDayIndex();
    static void SetCurrentDayIndex(int32_t day);
    // The moment of the last claim; the minimum date when never claimed.
    static engine::DateTime GetLastSavedDateTime();
    static void SetLastSavedDateTime(engine::DateTime date);
    // A delivered table reads as a list of days, with at least one day.
    static bool IsValidRewardData(const std::string& json);
    // Stores a delivered table; the next LoadDailyPrize uses it.
    static void SetRewardData(const std::string& json);
    // New players get boosters in place of the infinite kinds they have not met yet.
    static void FixRewards(Table& table);
};
