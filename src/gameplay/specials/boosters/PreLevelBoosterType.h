#pragma once

#include <cstdint>

// The boosters chosen before a level. Type t is booster index t + 3 in the player's counts.
enum class PreLevelBoosterType : int32_t {
    ChakraCharge = 1,
    MineField = 2,
    RainbowRush = 3,
};
