#pragma once

#include <cstdint>
#include <vector>

#include "gameplay/KLevelPath.h"

namespace testsupport {

// A straight path along +x from (startX, y), points 0.001 apart, heading 0 degrees.
std::vector<KLevelPath::PathPoint> StraightPathPoints(int32_t count, float startX = -6.0f, float y = 0.0f);

// An arc of a circle about the origin, counter-clockwise from the positive x axis through
// `degrees`, points 0.001 apart along it, each with the tangent's heading.
std::vector<KLevelPath::PathPoint> CurvedPathPoints(float radius, float degrees);

}  // namespace testsupport
