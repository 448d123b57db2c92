#pragma once

#include <cstdint>

// How the gem collectables of a level are placed and how many a level may give.
struct ShooterCollectableConfig {
    float MinSpawnCountdown = 25.0f;  // shortest pause before a gem is placed, seconds
    float MaxSpawnCountdown = 40.0f;  // longest pause, seconds
    float ChanceForMore = 0.2f;       // chance that a gem starts a quick group
    int32_t MaxMore = 3;              // bound of a group's size
    int32_t MaxCurrencyPerLevel = 6;  // upper bound of a level's gem budget
    int32_t MinCurrencyPerLevel = 4;  // lower bound of a level's gem budget
    float CollectableLifetime = 9.0f; // seconds a gem stays on the field

    template <class F>
    void JsonFields(F& f) {
        f.field("MinSpawnCountdown", MinSpawnCountdown);
        f.field("MaxSpawnCountdown", MaxSpawnCountdown);
        f.field("ChanceForMore", ChanceForMore);
        f.field("MaxMore", MaxMore);
        f.field("MaxCurrencyPerLevel", MaxCurrencyPerLevel);
        f.field("MinCurrencyPerLevel", MinCurrencyPerLevel);
        f.field("CollectableLifetime", CollectableLifetime);
    }
    bool operator==(const ShooterCollectableConfig&) const = default;
};
