#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"

// The gap-shot bonus: a shot whose marble flew across the empty stretch between two chains of a
// path before it hit something earns points, more for a narrower gap. The gaps are cut into
// segments of at most gapStep path points, each carrying the whole gap's length.
class KGap {
public:
    struct GapData {
        engine::Vector2 left;
        engine::Vector2 right;
        // The whole gap's length in path points.
        int32_t distance = 0;
    };

    static constexpr int32_t gapStep = 3000;
    static inline std::vector<GapData> listOfGaps;

    static void ClearGaps() { listOfGaps.clear(); }
    // The gaps between neighbouring chains of every path of the level.
    static void PopupateGaps();
    // Awards at most one gap bonus, for the first gap segment in list order that the shot line
    // crosses at least a marble radius before the flying marble.
    static void CheckGapNew(engine::Vector3 flyingBallPosition, engine::Vector3 shooterballPosition);
    // Gap length in path points to the size the points table is keyed by, 1 to 10.
    static int32_t round_gap_size(int32_t distance);
};
