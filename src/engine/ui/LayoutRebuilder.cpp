#include "engine/ui/LayoutRebuilder.h"

#include "engine/GameObject.h"
#include "engine/Component.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

void Run(GameObject& o, bool selfControllers) {
    // Controllers are layout components, so only those are asked.
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component* comp = o.components()[i].get();
        if (comp->registryKind() != ComponentKind::LayoutSettings || comp->IsDestroyRequested()) continue;
        auto* c = dynamic_cast<ILayoutController*>(comp);
        if (!c || !comp->isActiveAndEnabled() || c->controlsSelf() != selfControllers) continue;
        c->SetLayoutHorizontal();
        c->SetLayoutVertical();
    }
}

void Visit(GameObject& o) {
    if (auto* rt = RectTransformOf(o)) {
        const bool controllers = o.HoldsLayoutComponent();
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
