/*
 * Works out the minimum, preferred and flexible size of an element from the layout components on
 * its object. The three size getters pass their own reading function to one shared selection,
 * which picks a single value by priority. An element without usable values gets 0.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

namespace {

// A higher layoutPriority wins outright, and equal priorities give the larger value: 50 at
// priority 1 beats 80 at priority 0, but both at priority 1 give 80.
template <class F>
float Query(const RectTransform& rect, F value, float fallback) {
    int bestPriority = INT_MIN;
    float best = fallback;
    for (auto* c : rect.gameObject().GetComponents<ILayoutElement>()) {
        auto* comp = dynamic_cast<Component*>(c);
        if (comp && !comp->isActiveAndEnabled()) continue;
        float v = value(*c);
        // A negative value means "no opinion". It is skipped before its priority counts, so it
        // cannot hide a lower component's value.
        if (v < 0) continue;
        int p = c->layoutPriority();
        if (p > bestPriority) {
            bestPriority = p;
            best = v;
        } else if (p == bestPriority) {
            best = std::max(best, v);
        }
    }
    return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return Query(rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.minWidth() : e.minHeight(); }, 0.f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float pref = Query(
        rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.preferredWidth() : e.preferredHeight(); }, 0.f);
    return std::max(pref, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return Query(rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.flexibleWidth() : e.flexibleHeight(); }, 0.f);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    auto* e = rect.gameObject().GetComponent<LayoutElement>();
    return e && e->isActiveAndEnabled() && e->ignoreLayout;
}

}  // namespace engine
