#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ranking/KReCore.h"

// The rune race kind of ranking event. So far the ways a power-up of a level was set off, which
// the runes-collected report counts.
class RuneRace : public KReCore {
public:
    enum class PowerUpActivation : int32_t {
        None = 0,
        MagnetByNormalBall = 1,
        MagnetByChakraBall = 2,
        MagnetByBooster = 3,
        DoubleByNormalBall = 4,
        DoubleByChakraBall = 5,
        DoubleByBooster = 6,
        SpawnByNormalBall = 7,
        SpawnByChakraBall = 8,
        SpawnByBooster = 9,
    };

    // The level's rune tally: gold, silver, bronze and wood runes collected in the current level.
    std::vector<int32_t> amounts;
    // "Rune1" (wood), "Rune2" (bronze), "Rune5" (silver), "Rune10" (gold) with their counts of
    // this level; all 0 while the tally is not complete.
    std::vector<std::pair<std::string, int32_t>> GetAmountOfCollectedRunes() const;

    // The value's name; a value outside the list reads as its number.
    static std::string PowerUpActivationName(PowerUpActivation activation);
};
