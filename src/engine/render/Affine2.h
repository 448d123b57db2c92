#pragma once

#include "engine/Math.h"

namespace engine {

// A 2D affine map p -> origin + p.x * xAxis + p.y * yAxis: how a local plane lands on the
// screen (rotation, scale and translation about z compose to this).
struct Affine2 {
    Vector2 origin{}, xAxis{1, 0}, yAxis{0, 1};

    constexpr Vector2 Apply(Vector2 p) const { return origin + xAxis * p.x + yAxis * p.y; }
    constexpr Vector2 ApplyVector(Vector2 v) const { return xAxis * v.x + yAxis * v.y; }
    // this(other(p))
    constexpr Affine2 Then(const Affine2& outer) const {
        return {outer.Apply(origin), outer.ApplyVector(xAxis), outer.ApplyVector(yAxis)};
    }
    constexpr float Determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }
    bool Invertible() const { float d = Determinant(); return d > 1e-12f || d < -1e-12f; }
    // The inverse map; the identity when the map squashes the plane.
    Affine2 Inverse() const {
        float d = Determinant();
        if (!(d > 1e-12f || d < -1e-12f)) return {};
        Vector2 ix{yAxis.y / d, -xAxis.y / d};
        Vector2 iy{-yAxis.x / d, xAxis.x / d};
        Affine2 inv{{}, ix, iy};
        inv.origin = -inv.ApplyVector(origin);
        return inv;
    }
    // Length of a unit step on the screen, averaged over both axes (text picks its pixel size by it).
    float Scale() const { return (xAxis.Magnitude() + yAxis.Magnitude()) * 0.5f; }
};

}  // namespace engine
