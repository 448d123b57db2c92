#pragma once

#include <cstdint>

#include "gameplay/specials/boosters/PreLevelBoosterType.h"

// One switched-on pre-level booster for one level, stored in the list of active choices.
struct PreLevelBoosterActiveData {
    bool IsBoosterFromAd = false;  // free: spending it does not lower the owned count
    bool CanDeactivate = false;
    int32_t Level = 0;  // the level number; in the arena the arena level index + 1
    PreLevelBoosterType Type = PreLevelBoosterType::ChakraCharge;
    bool Arena = false;
    int32_t LuckyStreakVersion = 0;  // 0 for the player's own toggles

    bool operator==(const PreLevelBoosterActiveData&) const = default;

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
