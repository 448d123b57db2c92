#include "engine/ui/Physics2DRaycaster.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"

namespace engine {

std::vector<BoxCollider2D*> Physics2DRaycaster::RaycastAll(Vector2 screen) const {
    std::vector<BoxCollider2D*> hits;
    auto* camera = gameObject().GetComponent<Camera>();
    if (!camera || !camera->isActiveAndEnabled()) return hits;
    Vector2 point = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
    // Registry order is creation order: walking it backwards puts later objects first, and the
    // stable sort keeps that among equal depths.
    auto colliders = world().FindObjectsOfType<BoxCollider2D>();
    for (auto it = colliders.rbegin(); it != colliders.rend(); ++it)
        if ((*it)->enabled() && (*it)->OverlapPoint(point)) hits.push_back(*it);
    std::stable_sort(hits.begin(), hits.end(), [](BoxCollider2D* a, BoxCollider2D* b) {
        return a->transform().position().z < b->transform().position().z;
    });
    return hits;
}

}  // namespace engine
