#pragma once

#include <utility>

#include "engine/Math.h"

namespace BezierPathSystem {

// Quadratic and cubic Bezier formulas.
class Bezier {
public:
    using Vector3 = engine::Vector3;

    // t is clamped to [0, 1].
    static Vector3 GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, float t);
    // t is not clamped.
    static Vector3 GetFirstDerivative(Vector3 p0, Vector3 p1, Vector3 p2, float t);
    // t is clamped to [0, 1].
    static Vector3 GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);
    static Vector3 GetFirstDerivative(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);
    // The same points by repeated clamped interpolation.
    static Vector3 EvQuadriatic(Vector3 a, Vector3 b, Vector3 c, float t);
    static Vector3 EvCubic(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t);
    // Two handle points between p0 and p1, each 1 / (ratio + 1) of the way in from its end.
    static std::pair<Vector3, Vector3> CalculatePolePoints(Vector3 p0, Vector3 p1, float ratio);
};

}  // namespace BezierPathSystem
