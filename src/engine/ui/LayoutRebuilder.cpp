#include "engine/ui/LayoutRebuilder.h"

#include "engine/GameObject.h"
#include "engine/Component.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/LayoutPass.h"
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

// Puts back the parent rectangle the pass knew before, however the visit ends.
struct KnownParent {
    LayoutPassParent saved = CurrentLayoutPassParent();
    KnownParent(const RectTransform* parent, Rect rect) { CurrentLayoutPassParent() = {parent, rect}; }
    ~KnownParent() { CurrentLayoutPassParent() = saved; }
    KnownParent(const KnownParent&) = delete;
    KnownParent& operator=(const KnownParent&) = delete;
};

void Visit(GameObject& o) {
    RectTransform* rt = RectTransformOf(o);
    if (rt) {
        const bool controllers = o.HoldsLayoutComponent();
        if (controllers) Run(o, true);
        rt->ApplyLayout();
        if (controllers) Run(o, false);
    }
    if (o.children().empty()) return;
    // Sized by now: its own fitters ran, and its children's visits change only them.
    KnownParent known(rt, rt ? rt->rect() : Rect{});
    for (const auto& child : o.children())
        if (child->activeSelf() && !child->IsDestroyRequested()) Visit(*child);
}

}  // namespace

void LayoutRebuilder::Rebuild(GameObject& root) {
    // A rebuild of part of a tree knows no rectangle of the pass that may be running.
    KnownParent none(nullptr, Rect{});
    Visit(root);
}

}  // namespace engine
