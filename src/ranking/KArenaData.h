#pragma once

#include <cstdint>

// The arena's record. So far the process-wide flags of the arena level being played.
class KArenaData {
public:
    // An arena level is being played.
    static inline bool arenaPlaying = false;
    // Index of the arena level being played.
    static inline int32_t arenaLevelIndex = 0;
};
