#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::Of(const GameObject& object) {
    Effect e;
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (auto* g : o->GetComponents<CanvasGroup>()) {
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
