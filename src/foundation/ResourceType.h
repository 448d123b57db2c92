#pragma once

#include <cstdint>

// The kinds of the older resource record.
enum class ResourceType : int32_t {
    Superstorm = 0,
    Thunderbolt = 1,
    Shockwave = 2,
    Potion = 3,
    Gold = 4,
    Life = 5,
    MineField = 6,
    RainbowRush = 7,
    ChakraCharge = 8,
    Gem = 9,
};
