#pragma once

#include <cstdint>

// The arena's level pins. So far the star rule the level complete popup reads.
class KArenaPins {
public:
    // The level's thresholds a score reaches, in order, stopping at the first one missed; 0 when
    // the level does not read.
    static int32_t GetScoreStars(int32_t levelNumber, int32_t score);
};
