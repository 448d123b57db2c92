#pragma once

#include <cstdint>

// Best points and stars of one completed level.
struct LevelStats {
    int32_t pointsCollected = 0;
    int32_t starsCollected = 0;

    template <class F>
    void JsonFields(F& f) {
        f.field("pointsCollected", pointsCollected);
        f.field("starsCollected", starsCollected);
    }
};
