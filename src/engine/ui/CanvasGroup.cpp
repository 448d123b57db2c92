#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::Of(const GameObject& object) {
    Effect e;
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        // By kind rather than by cast: this runs for every selectable every frame.
        for (const auto& c : o->components()) {
            if (c->registryKind() != ComponentKind::CanvasGroup || c->IsDestroyRequested()) continue;
            const auto* g = static_cast<const CanvasGroup*>(c.get());
            if (!g->enabled()) continue;
            e.alpha *= g->alpha_;
            e.interactable = e.interactable && g->interactable_;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts_;
            stop = stop || g->ignoreParentGroups_;
        }
        if (stop) break;
    }
    return e;
}

}  // namespace engine
