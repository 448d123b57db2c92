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

void Visit(GameObject& o) {
    if (auto* rt = o.GetComponent<RectTransform>()) {
        Run(o, true);
        rt->ApplyLayout();
        Run(o, false);
    }
    for (const auto& child : o.children())
        if (child->activeSelf() && !child->IsDestroyRequested()) Visit(*child);
}

}  // namespace

void LayoutRebuilder::Rebuild(GameObject& root) { Visit(root); }

}  // namespace engine
