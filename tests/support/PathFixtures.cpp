/*
 * Builds dense path points for level tests, either along a straight line or along an arc.
 */
#include "support/PathFixtures.h"

#include <cmath>

namespace testsupport {

std::vector<KLevelPath::PathPoint> StraightPathPoints(int32_t count, float startX, float y) {
    std::vector<KLevelPath::PathPoint> points;
    points.reserve(static_cast<size_t>(count));
    // Computed from the index in double, so rounding errors don't add up along the path.
    for (int32_t i = 0; i < count; ++i) points.push_back({static_cast<float>(startX + 0.001 * i), y, 0.0f});
    return points;
}

std::vector<KLevelPath::PathPoint> CurvedPathPoints(float radius, float degrees) {
    const double pi = 3.14159265358979323846;
    // The angle that covers 0.001 of arc: a radius of 2 gives 0.0005 radians.
    const double step = 0.001 / radius;
    const double end = degrees * pi / 180.0;
    std::vector<KLevelPath::PathPoint> points;
    for (double a = 0; a <= end; a += step) {
        // Direction of the tangent (-sin a, cos a): 90 degrees at a = 0.
        const double heading = std::atan2(std::cos(a), -std::sin(a)) * 180.0 / pi;
        points.push_back({static_cast<float>(radius * std::cos(a)), static_cast<float>(radius * std::sin(a)),
                          static_cast<float>(heading)});
    }
    return points;
}

}  // namespace testsupport
