#pragma once

#include <cstdint>
#include <vector>

#include "PathGeometry.h"
#include "engine/JsonRecord.h"
#include "engine/Result.h"
#include "gameplay/LevelElements.h"

namespace levelgen {

// Reads the description of a path file (tools/levelgen/levels/paths/pathNN.json) and builds
// the file the game loads: every path as a spline with its stored self-crossings, and the
// places around the paths. Keys: "paths" (shape descriptions, see PathShapes), "shooter"
// (the shooter's places, [x, y] each; the first is where it starts), "stands" (the boss's
// stands), "flowers" (lucky-charm places).
class PathDescription {
public:
    static engine::Result<LevelElements> Read(const engine::Json& description);

    // The game's point array of one spline path: its own sampling, 0.001 apart.
    static std::vector<PathGeometry::PathPoint> PointsOf(const BallPath& path);
    // Fills "intersectionsForward" and "intersectionsBackward" from the path's own points.
    static void StoreCrossings(BallPath& path);
};

}  // namespace levelgen
