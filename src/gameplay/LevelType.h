#pragma once

#include <cstdint>

// What a level asks of the player.
enum class LevelType : int32_t {
    NONE = 0,
    DESTROY_ALL = 1,
    TIMED = 2,
    DRAGONFLY = 3,
    VIZOZUD = 4,  // the boss level
};
