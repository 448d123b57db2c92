/*
 * Turns a chain of cubic curves into points spaced along its length, and evaluates the chain at a
 * global t. Curve k uses points 3k to 3k + 3, so neighbours share an end point. Resampling
 * estimates each curve's length, walks it in small steps of t and drops a point whenever enough
 * distance is covered. It stays in stored coordinates, while GetPoint and GetVelocity map through
 * the carrier's transform. With fewer than four points the lists are empty and the evaluations
 * zero.
 */
#include "gameplay/BezierSpline.h"

#include <algorithm>
#include <cmath>

#include "gameplay/Bezier.h"

namespace BezierPathSystem {

using engine::Vector3;

namespace {

constexpr float kPi = 3.1415927f;

Vector3 Normalized(Vector3 v) {
    float m = v.Magnitude();
    return m > 0.00001f ? v / m : Vector3{};
}

}  // namespace

void BezierSpline::SetupBezierSpline(const std::vector<Vector3>& newPoints,
                                     const std::vector<int32_t>& newModes) {
    points = newPoints;
    modes.clear();
    modes.reserve(newModes.size());
    for (int32_t m : newModes) modes.push_back(static_cast<BezierControlPointMode>(m));
}

std::vector<float> BezierSpline::GetAproximateSegmentsLenghts() const {
    std::vector<float> lengths;
    // A trailing curve without its three points is not a curve.
    for (size_t i = 0; i + 3 < points.size(); i += 3) {
        const Vector3 &p0 = points[i], &p1 = points[i + 1], &p2 = points[i + 2], &p3 = points[i + 3];
        float chord = Vector3::Distance(p3, p0);
        float net = Vector3::Distance(p1, p0) + Vector3::Distance(p2, p1) + Vector3::Distance(p3, p2);
        // A straight curve 3 long with its handles in order gives 3 + 1.5 = 4.5, above the true
        // length, which makes the sampling steps finer.
        lengths.push_back(chord + net * 0.5f);
    }
    return lengths;
}

float BezierSpline::GetAproximateSplineLenght() const {
    float sum = 0;
    for (float l : GetAproximateSegmentsLenghts()) sum += l;
    return sum;
}

std::vector<std::vector<Vector3>> BezierSpline::CalculateNormalizedPoints(float space) const {
    std::vector<std::vector<Vector3>> curves;
    std::vector<float> lengths = GetAproximateSegmentsLenghts();
    for (size_t k = 0; k < lengths.size(); ++k) {
        size_t i = 3 * k;
        const Vector3 &c0 = points[i], &c1 = points[i + 1], &c2 = points[i + 2], &c3 = points[i + 3];
        std::vector<Vector3> out;
        out.reserve(static_cast<size_t>(std::max(0.f, lengths[k] / space)) + 1);
        out.push_back(c0);
        // About ten samples per world unit of estimated length; an empty curve gives an
        // infinite step and its single sample is the end point.
        float stepT = 1.f / (10.f * lengths[k]);
        Vector3 prev = c0;
        // Starts at zero for each curve, and the curve's end is not added by itself: 2.5 units at
        // space 1 give points at 0, 1 and 2.
        float walked = 0;
        float t = 0;
        while (t <= 1.f) {
            float next = t + stepT;
            if (!(next > t)) break;  // a step too small to move t on
            t = next;
            // The last step can carry t past 1; EvCubic clamps it, so that sample is the curve's
            // end.
            Vector3 q = Bezier::EvCubic(c0, c1, c2, c3, t);
            walked += Vector3::Distance(q, prev);
            // Space must be above zero or this loop would not end. With space 1, 0.9 walked and a
            // step of 0.3, walked becomes 1.2, so the new point lies 0.2 back from q towards prev.
            while (walked >= space) {
                walked -= space;
                Vector3 back = Normalized(prev - q);
                Vector3 e = q + back * walked;
                float heading = static_cast<float>(std::atan2(e.y - prev.y, e.x - prev.x)) * 180.f / kPi;
                out.push_back({e.x, e.y, heading});
                prev = e;
            }
            prev = q;
        }
        curves.push_back(std::move(out));
    }
    return curves;
}

std::vector<Vector3> BezierSpline::GetNormalizedPoints(float space) const {
    std::vector<Vector3> all;
    for (auto& curve : CalculateNormalizedPoints(space)) all.insert(all.end(), curve.begin(), curve.end());
    return all;
}

std::pair<size_t, float> BezierSpline::Locate(float t) const {
    // Callers check CurveCount first, as size() - 4 would wrap around with fewer than four points.
    if (t >= 1.f) return {points.size() - 4, 1.f};
    t = engine::Mathf::Clamp01(t) * static_cast<float>(CurveCount());
    // With two curves, t = 0.75 becomes 1.5: point index 3, local 0.5. The min keeps a product
    // rounded up to the curve count on the last curve.
    float whole = std::min(std::trunc(t), static_cast<float>(CurveCount() - 1));
    return {static_cast<size_t>(whole) * 3, t - whole};
}

Vector3 BezierSpline::ToWorld(Vector3 local) const {
    if (auto* object = carrier_.get()) return object->transform().TransformPoint(local);
    return local;
}

Vector3 BezierSpline::GetPoint(float t) const {
    if (CurveCount() < 1) return {};
    auto [i, f] = Locate(t);
    return ToWorld(Bezier::GetPoint(points[i], points[i + 1], points[i + 2], points[i + 3], f));
}

Vector3 BezierSpline::GetVelocity(float t) const {
    if (CurveCount() < 1) return {};
    auto [i, f] = Locate(t);
    // Taking away the mapped origin cancels the carrier's position, which must not affect a
    // velocity.
    Vector3 origin = ToWorld({});
    return ToWorld(Bezier::GetFirstDerivative(points[i], points[i + 1], points[i + 2], points[i + 3], f)) -
           origin;
}

Vector3 BezierSpline::GetDirection(float t) const {
    return Normalized(GetVelocity(t));
}

}  // namespace BezierPathSystem
