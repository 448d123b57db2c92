#pragma once

#include "engine/GameObject.h"
#include "engine/render/Affine2.h"

namespace engine {

// The plane map of a transform's local x/y into world x/y (rotation about z and scale).
inline Affine2 LocalToWorld(const Transform& t) {
    Vector2 o = t.TransformPoint({0, 0, 0}).xy();
    Vector2 x = t.TransformPoint({1, 0, 0}).xy() - o;
    Vector2 y = t.TransformPoint({0, 1, 0}).xy() - o;
    return {o, x, y};
}

}  // namespace engine
