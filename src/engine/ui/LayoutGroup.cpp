/*
 * Shared groundwork for components that arrange children: choosing which children take part,
 * finding where content starts and writing a child's rectangle. Positions are measured from the
 * group's left and top edges.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void LayoutGroup::Awake() { gameObject().GetOrAddComponent<RectTransform>(); }

RectTransform* LayoutGroup::rectTransform() const { return RectTransformOf(gameObject()); }

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (const auto& child : gameObject().children()) {
        if (!child->activeSelf() || child->IsDestroyRequested()) continue;
        auto* rt = RectTransformOf(*child);
        if (rt && !LayoutUtility::IgnoresLayout(*rt)) out.push_back(rt);
    }
    return out;
}

float LayoutGroup::ChildSize(const RectTransform* child, int axis) {
    Rect r = child->rect();
    return axis == 0 ? r.width : r.height;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (!child) return;
    // Read before the anchors are changed, because a stretched child's size depends on them.
    if (size < 0) size = ChildSize(child, axis);
    Vector2 amin = child->anchorMin(), amax = child->anchorMax(), delta = child->sizeDelta();
    Vector2 anchored = child->anchoredPosition();
    Vector2 pivot = child->pivot();
    if (axis == 0) {
        amin.x = amax.x = 0;
        delta.x = size;
        anchored.x = pos + size * pivot.x;
    } else {
        amin.y = amax.y = 1;
        delta.y = size;
        // Local y points up while `pos` counts down from the top: pos 10, size 30 and pivot 0.5
        // give -10 - 15 = -25.
        anchored.y = -pos - size * (1 - pivot.y);
    }
    child->SetSizeDelta(delta);
    child->SetAnchors(amin, amax);
    child->SetAnchoredPosition(anchored);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    auto* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = axis == 0 ? r.width : r.height;
    float surplus = available - required;
    float align = axis == 0 ? AnchorX(childAlignment) : AnchorY(childAlignment);
    // With width 200, side paddings of 10, content of 100 and a factor of 0.5, the surplus is 80
    // and the start is 50. Content that is too large makes the surplus negative and can start
    // before the padding.
    return (axis == 0 ? padding.left : padding.top) + surplus * align;
}

}  // namespace engine
