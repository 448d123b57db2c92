/*
 * Tests points in the object's local space, where the rectangle stays axis-aligned however the
 * object is turned or scaled; points on an edge count as inside.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/GameObject.h"

namespace engine {

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    Vector3 local = transform().InverseTransformPoint({world.x, world.y, transform().position().z});
    return std::abs(local.x - offset.x) <= size.x * 0.5f && std::abs(local.y - offset.y) <= size.y * 0.5f;
}

Vector3 BoxCollider2D::worldCenter() const {
    return transform().TransformPoint({offset.x, offset.y, 0});
}

}  // namespace engine
