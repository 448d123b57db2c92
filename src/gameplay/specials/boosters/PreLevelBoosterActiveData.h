#pragma once

#include <cstdint>

#include "gameplay/specials/boosters/PreLevelBoosterType.h"

// One switched-on pre-level booster for one level, kept in a stored list.
struct PreLevelBoosterActiveData {
    // The activation is free: spending it does not lower the owned count.
    bool IsBoosterFromAd = false;
    bool CanDeactivate = false;
    // The level number, or in the arena the arena level index + 1.
    int32_t Level = 0;
    PreLevelBoosterType Type = PreLevelBoosterType::ChakraCharge;
    bool Arena = false;
    int32_t LuckyStreakVersion = 0;

    template <class F>
    void JsonFields(F& f) {
        f.field("IsBoosterFromAd", IsBoosterFromAd);
        f.field("CanDeactivate", CanDeactivate);
        f.field("Level", Level);
        f.field("Type", Type);
        f.field("Arena", Arena);
        f.field("LuckyStreakVersion", LuckyStreakVersion);
    }
};
