#pragma once

#include <cstdint>

namespace BezierPathSystem {

// How a spline's handles meet at a control point. Kept with the spline for the path editor;
// nothing in the game reads it.
enum class BezierControlPointMode : int32_t {
    Free = 0,
    Aligned = 1,
    Mirrored = 2,
};

}  // namespace BezierPathSystem
