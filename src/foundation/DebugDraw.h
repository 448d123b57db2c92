#pragma once

#include "engine/Math.h"

class DebugDraw {
public:
    // A closed polygon of `segments` sides around `position` in the x-y plane at its depth,
    // corner k at angle k * 360 / segments, drawn as debug lines for `duration` seconds of real
    // time. Debug lines show only while the debug switch is on; a radius of 0 or less, or fewer
    // than 1 segment, draws nothing.
    static void DrawCircle(engine::Vector3 position, float radius, int segments, engine::Color color,
                           float duration);
};
