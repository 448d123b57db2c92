#pragma once

#include <cstdint>

#include "liveops/KDailyPrizeData.h"

// One prize per calendar day for a player coming back on consecutive days, in a cycle of five.
class KDailyPrize {
public:
    // Product and reason of the prize's grants and records.
    static constexpr const char* RewardEventReason = "DailyPrize";

    // The table of the last load: index 0 is day 1.
    static inline KDailyPrizeData::Table rewardData;

    // From 6 scored levels: DailyPrizePopup (later mode) for the day due today, if any.
    static void CheckShowPopup();
    // Loads the table and gives the day to offer today (1 to 5, within the table), or 0 when
    // already claimed.
    static int32_t LoadDailyPrize();
    // The stored table when it reads, else the built-in one; fixed for new players either way.
    static KDailyPrizeData::Table GetRewardDataFromDeviceOrDefault();
    static KDailyPrizeData::Table DefaultTable();
    // Grants day `day` (1-based) of the loaded table and saves the player record.
    static void ClaimReward(int32_t day);
};
