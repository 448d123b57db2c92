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

// The value's name as written above ("NONE" for any other value).
inline const char* LevelTypeName(LevelType type) {
    switch (type) {
        case LevelType::DESTROY_ALL: return "DESTROY_ALL";
        case LevelType::TIMED: return "TIMED";
        case LevelType::DRAGONFLY: return "DRAGONFLY";
        case LevelType::VIZOZUD: return "VIZOZUD";
        case LevelType::NONE: break;
    }
    return "NONE";
}
