#pragma once

#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "engine/Math.h"
#include "engine/Result.h"
#include "gameplay/BallPath.h"

namespace levelgen {

using engine::Vector2;

// The board in world units: 13.66 by 7.68 around the origin, all of it on screen on every
// supported phone and tablet.
struct Board {
    static constexpr float halfWidth = 6.83f;
    static constexpr float halfHeight = 3.84f;
};

// Turns a path's shape description into the points it passes through, then into the spline a
// path file stores. Shapes (all lengths in world units, angles in degrees):
//   "spiral"     an elliptic spiral: center, rx, ry (outer radii), inner (0..1, the last ring's
//                share of the outer radii), turns, start (angle of the entry), ccw
//   "serpentine" rows back and forth: left, right, top, bottom, rows, startRight; with
//                vertical, columns (left/right give the y range, top/bottom the x range)
//   "trochoid"   a run from `from` to `to` that curls into `loops` loops of radius `radius`;
//                each loop crosses the path's own track once
//   "eight"      a figure of eight around center with half-sizes rx, ry, crossing at center;
//                `laps` eights (1 or more), start angle
//   "arc"        part of an ellipse: center, rx, ry, start, sweep (negative runs clockwise)
//   "points"     the listed points as they stand
//   "chain"      the shapes listed in "parts", one after the other
// Every shape may add "lead" (points before it) and "tail" (points after it), and "reverse"
// runs the whole path the other way.
class PathShapes {
public:
    static engine::Result<std::vector<Vector2>> Waypoints(const engine::Json& spec);

    // A smooth chain of cubic curves through the waypoints (Catmull-Rom tangents), 3k + 1
    // control points for k curves, one mode per joint, coordinates rounded to 0.0001.
    static BallPath SplineThrough(const std::vector<Vector2>& waypoints);

    // Waypoints no more than `spacing` apart, added along straight runs between given ones, so
    // long straights keep their shape as a spline.
    static std::vector<Vector2> Densify(const std::vector<Vector2>& points, float spacing);

private:
    static engine::Result<std::vector<Vector2>> Single(const engine::Json& spec);
    static engine::Result<std::vector<Vector2>> Chain(const engine::Json& spec);
};

}  // namespace levelgen
