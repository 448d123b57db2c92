#include "engine/ui/LayoutRebuilder.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

void Run(GameObject& o, bool selfControllers) {
    for (auto* c : o.GetComponents<ILayoutController>()) {
        auto* comp = dynamic_cast<Component*>(c);
        if (!comp || !comp->isActiveAndEnabled() || c->controlsSelf() != selfControllers) continue;
        c->SetLayoutHorizontal();
        c->SetLayoutVertical();
    }
}

// Whether any component of the object can be a layout controller: a rect transform and the
// graphics never are, and most objects hold nothing else.
bool MayHaveControllers(const GameObject& o) {
    for (const auto& c : o.components())
        if (c->registryKind() != ComponentKind::RectTransform && c->registryKind() != ComponentKind::Graphic) return true;
    return false;
}

void Visit(GameObject& o) {
    if (auto* rt = RectTransformOf(o)) {
        const bool controllers = MayHaveControllers(o);
        if (controllers) Run(o, true);
        rt->ApplyLayout();
        if (controllers) Run(o, false);
    }
    for (const auto& child : o.children())
        if (child->activeSelf() && !child->IsDestroyRequested()) Visit(*child);
}

}  // namespace

void LayoutRebuilder::Rebuild(GameObject& root) { Visit(root); }

}  // namespace engine
