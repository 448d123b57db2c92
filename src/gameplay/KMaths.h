#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"

// Marble measures and the geometry helpers of the level: the quadratic segments that older path
// files are built from, and a few line and angle tests.
//
// The segment state is process-wide: GetSteps sets it up for one segment and getAnchorPoint reads
// it, so it is only meaningful while a path is being built.
class KMaths {
public:
    static float GetRadiusOfBall() { return 0.32f; }
    static float GetDubleRadiusOfBall() { return 0.64f; }

    // Sets up the segment p0-p1-p2 and returns how many points `speed` apart it holds.
    static int32_t GetSteps(engine::Vector2 p0in, engine::Vector2 p1in, engine::Vector2 p2in, float speed);
    // Point nIndex (0 .. steps) of the current segment as {x, y, heading in degrees}; empty outside.
    static std::vector<float> getAnchorPoint(int32_t nIndex);
    // Arc length of the current segment from 0 to t.
    static float Length(float t);
    // The parameter whose arc length is l, by Newton's method started at t.
    static float InvertLength(float t, float l);
    // |d/dt| of the current segment at t.
    static float speed(float t);

    // Crossing point of two segments (z 0), or the zero vector when they do not cross.
    static engine::Vector3 get_line_intersection(engine::Vector2 line1_start, engine::Vector2 line1_end,
                                                 engine::Vector2 line2_start, engine::Vector2 line2_end);
    // Direction of start->end minus direction of start->target, in -180 .. 180 (180 reads -180).
    static float GetAngleBetweenThreeDots(engine::Vector2 sourceStart, engine::Vector2 sourceEnd,
                                          engine::Vector2 targetDot);
    // Whether p1-p2 and p3-p4 cross; parallel segments never do.
    static bool LineSegmentIntersection(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3,
                                        engine::Vector2 p4);
    static float GetAspectRatio();

    // Segment state.
    static engine::Vector2 p0, p1, p2;
    static int32_t step;
    static float ax, ay, bx, by, A, B, C;
    static float total_length;
};
