#pragma once

#include <cstdint>

// The record parts a save sends to the backend.
enum class DBSaveParameter : int32_t {
    Gold = 0,
    Lives = 1,
    Booster1 = 2,
    Booster2 = 3,
    Booster3 = 4,
    Levels = 5,
    Garden = 6,
    Potion = 7,
    Segmentation = 8,
    Booster4 = 9,
    Booster5 = 10,
    Booster6 = 11,
    UnlimitedBooster4 = 12,
    UnlimitedBooster5 = 13,
    UnlimitedBooster6 = 14,
    PlayLevelRewardsProgress = 15,
};
