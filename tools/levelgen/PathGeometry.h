#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Math.h"

namespace levelgen {

// Measures of the dense point arrays the game moves marbles on: x, y and heading, 0.001 world
// units apart.
class PathGeometry {
public:
    using PathPoint = std::array<float, 3>;

    static constexpr float pointSpacing = 0.001f;
    static constexpr int32_t ballSize = 640;  // path points per marble

    // One place where two passes cross: the point index on the first pass and on the later pass
    // (on a second path, for crossings between two paths), the angle between them in degrees
    // (0 .. 90) and where it lies.
    struct Crossing {
        int32_t first = 0;
        int32_t later = 0;
        float angle = 0;
        engine::Vector2 at;
    };

    // Where a path crosses itself; passes less than `minGap` points apart along the path do not
    // count (a tight bend is no crossing). In order of the first pass.
    static std::vector<Crossing> SelfCrossings(const std::vector<PathPoint>& path, int32_t minGap = 1000);
    // Where path a crosses path b; `first` is the index on a, `later` the index on b.
    static std::vector<Crossing> CrossingsBetween(const std::vector<PathPoint>& a, const std::vector<PathPoint>& b);

    // The two points of different passes that lie closest together, leaving out the stretches
    // within `crossingReach` points of a crossing (where passes meet by design). For one path,
    // passes are points more than `minGap` apart along it.
    struct NearPass {
        float distance = 0;
        int32_t i = 0, j = 0;
    };
    static std::optional<NearPass> ClosestPass(const std::vector<PathPoint>& path,
                                               const std::vector<Crossing>& crossings, int32_t minGap,
                                               int32_t crossingReach);
    static std::optional<NearPass> ClosestPassBetween(const std::vector<PathPoint>& a,
                                                      const std::vector<PathPoint>& b,
                                                      const std::vector<Crossing>& crossings,
                                                      int32_t crossingReach);

    // Nearest distance from a place to the path, and the index where it is reached.
    static NearPass Clearance(const std::vector<PathPoint>& path, engine::Vector2 place);

    static float Length(const std::vector<PathPoint>& path) {
        return path.empty() ? 0.0f : float(path.size() - 1) * pointSpacing;
    }
};

}  // namespace levelgen
