#pragma once

#include <cstdint>
#include <string>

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

    // The value's name; a value outside the list reads as its number.
    static std::string PowerUpActivationName(PowerUpActivation activation);
};
