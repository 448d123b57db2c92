#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class BoxCollider2D;

// On a camera: lets the event system hit the enabled 2D colliders of world objects that this
// camera shows. The UI stays on top: a collider is hit only where no UI graphic takes the
// pointer. Of overlapping colliders the nearest (smaller z) wins, then the one made later.
class Physics2DRaycaster : public Component {
public:
    // Enabled, active colliders under a screen point, the top-most first.
    std::vector<BoxCollider2D*> RaycastAll(Vector2 screen) const;
};

}  // namespace engine
