/*
 * Evaluates quadratic and cubic Bezier curves and their first derivatives from plain control
 * points, either with the polynomial weights or by nested interpolation. Nothing is stored, so
 * calls do not depend on each other.
 */
#include "gameplay/Bezier.h"

namespace BezierPathSystem {

using engine::Vector3;
using engine::Mathf::Clamp01;

namespace {

Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return Vector3::Lerp(a, b, Clamp01(t));
}

}  // namespace

Vector3 Bezier::GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    t = Clamp01(t);
    float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

Vector3 Bezier::GetFirstDerivative(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    return (p1 - p0) * (2 * (1 - t)) + (p2 - p1) * (2 * t);
}

Vector3 Bezier::GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    t = Clamp01(t);
    float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

Vector3 Bezier::GetFirstDerivative(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    // The clamp makes this overload return the end tangent for t beyond either end; the quadratic
    // one extrapolates instead.
    t = Clamp01(t);
    float u = 1 - t;
    return (p1 - p0) * (3 * u * u) + (p2 - p1) * (6 * u * t) + (p3 - p2) * (3 * t * t);
}

Vector3 Bezier::EvQuadriatic(Vector3 a, Vector3 b, Vector3 c, float t) {
    return Lerp(Lerp(a, b, t), Lerp(b, c, t), t);
}

Vector3 Bezier::EvCubic(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t) {
    return Lerp(EvQuadriatic(a, b, c, t), EvQuadriatic(b, c, d, t), t);
}

std::pair<Vector3, Vector3> Bezier::CalculatePolePoints(Vector3 p0, Vector3 p1, float ratio) {
    // A ratio of 2 gives r = 1/3, so for ends 0 and 9 the handles are 3 and 6. A ratio of -1 would
    // divide by zero.
    float r = 1 / (ratio + 1);
    return {p0 + (p1 - p0) * r, p1 + (p0 - p1) * r};
}

}  // namespace BezierPathSystem
