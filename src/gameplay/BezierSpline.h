#pragma once

#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "gameplay/BezierControlPointMode.h"

namespace BezierPathSystem {

// A chain of cubic Bezier curves (p0, then two handles and an end point per curve) and its
// conversion into evenly spaced path points.
class BezierSpline {
public:
    using Vector3 = engine::Vector3;

    void SetupBezierSpline(const std::vector<Vector3>& points, const std::vector<int32_t>& modes);

    // Points `space` apart along every curve in order, each {x, y, heading in degrees}; each
    // curve's list starts with its first control point as stored.
    std::vector<Vector3> GetNormalizedPoints(float space) const;
    std::vector<std::vector<Vector3>> CalculateNormalizedPoints(float space) const;
    // Chord plus half the control net, per curve.
    std::vector<float> GetAproximateSegmentsLenghts() const;
    float GetAproximateSplineLenght() const;

    Vector3 GetControlPoint(int32_t index) const { return points.at(static_cast<size_t>(index)); }
    // The spline at a global t in [0, 1], in the world space of the carrying object (if any).
    Vector3 GetPoint(float t) const;
    Vector3 GetVelocity(float t) const;
    Vector3 GetDirection(float t) const;

    int32_t CurveCount() const { return (controlPointCount() - 1) / 3; }
    int32_t controlPointCount() const { return static_cast<int32_t>(points.size()); }
    const std::vector<Vector3>& Points() const { return points; }
    const std::vector<BezierControlPointMode>& SplinePointModes() const { return modes; }

    // The object whose transform places the spline in the world; none means the world itself.
    void SetCarrier(engine::Handle<engine::GameObject> object) { carrier_ = std::move(object); }

    std::vector<BezierControlPointMode> modes;
    std::vector<Vector3> points;
    int32_t normalizedPointsCount = 0;

private:
    // First control point index and local parameter of global t.
    std::pair<size_t, float> Locate(float t) const;
    Vector3 ToWorld(Vector3 local) const;

    engine::Handle<engine::GameObject> carrier_;
};

}  // namespace BezierPathSystem
