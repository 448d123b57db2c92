#pragma once

#include <cstdint>

// The best result of one completed level.
struct LevelStats {
    LevelStats() = default;
    LevelStats(int32_t pointsCollected, int32_t starsCollected)
        : pointsCollected(pointsCollected), starsCollected(starsCollected) {}

    int32_t pointsCollected = 0;  // best score
    int32_t starsCollected = 0;   // most stars, 0 to 3

    bool operator==(const LevelStats&) const = default;

    template <class F>
    void JsonFields(F& f) {
        f.field("pointsCollected", pointsCollected);
        f.field("starsCollected", starsCollected);
    }
};
