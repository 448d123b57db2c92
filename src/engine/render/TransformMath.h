#pragma once

#include "engine/GameObject.h"
#include "engine/render/Affine2.h"
#include "engine/render/Rect.h"

#include <algorithm>

namespace engine {

// The plane map of a transform's local x/y into world x/y (rotation about z and scale).
inline Affine2 LocalToWorld(const Transform& t) {
    Vector2 o = t.TransformPoint({0, 0, 0}).xy();
    Vector2 x = t.TransformPoint({1, 0, 0}).xy() - o;
    Vector2 y = t.TransformPoint({0, 1, 0}).xy() - o;
    return {o, x, y};
}

// The axis-aligned rectangle around four corners after `m`.
inline Rect MappedBounds(const Affine2& m, const Vector2 (&corners)[4]) {
    Vector2 p = m.Apply(corners[0]);
    float x0 = p.x, x1 = p.x, y0 = p.y, y1 = p.y;
    for (int i = 1; i < 4; ++i) {
        p = m.Apply(corners[i]);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace engine
