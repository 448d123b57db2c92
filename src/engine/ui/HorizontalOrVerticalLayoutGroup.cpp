/*
 * Measures and places children in a line, with the same code for rows and columns. Totals combines
 * the results of ChildSizes into the group's own size, and SetChildrenAlongAxis shares out the
 * real size using the same figures. Both treat one axis at a time: along the line children add up,
 * while across it the largest one counts.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"

namespace engine {

std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::Ordered() const {
    auto children = Children();
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    return children;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform* child,
                                                                                   int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    Sizes s;
    if (!control) {
        // A child the group does not control counts with its present size as both minimum and
        // preferred.
        s.min = s.preferred = ChildSize(child, axis);
    } else {
        s.min = LayoutUtility::GetMinSize(*child, axis);
        s.preferred = LayoutUtility::GetPreferredSize(*child, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(*child, axis);
    }
    // Forced expansion gives a child a share of at least 1; a larger flexibility of its own is
    // kept.
    if (expand) s.flexible = std::max(s.flexible, 1.f);
    return s;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(int axis) const {
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    // True for the axis across the line: width in a column, height in a row.
    bool alongOther = vertical_ != (axis == 1);
    Sizes total;
    auto children = Ordered();
    for (auto* child : children) {
        Sizes s = ChildSizes(child, axis);
        if (alongOther) {
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        } else {
            total.min += s.min + spacing;
            total.preferred += s.preferred + spacing;
            total.flexible += s.flexible;
        }
    }
    if (!alongOther && !children.empty()) {
        // The loop added a spacing after the last child too: three children of 50 with spacing 10
        // come to 180, so 170 is right.
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.min += pad;
    total.preferred = std::max(total.min, total.preferred + pad);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    auto* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    float size = axis == 0 ? r.width : r.height;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float align = axis == 0 ? AnchorX(childAlignment) : AnchorY(childAlignment);
    bool alongOther = vertical_ != (axis == 1);
    auto children = Ordered();

    if (alongOther) {
        float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (auto* child : children) {
            Sizes s = ChildSizes(child, axis);
            // With 200 inside, a minimum of 20 and a preferred size of 80, a child gets 80, or the
            // full 200 when it is flexible. It does not go below its minimum even if that
            // overflows the group.
            float required = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
            float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                SetChildAlongAxis(child, axis, start + (required - ChildSize(child, axis)) * align);
            }
        }
        return;
    }

    Sizes total = Totals(axis);
    float pos = axis == 0 ? padding.left : padding.top;
    float flexMultiplier = 0;
    float surplus = size - total.preferred;
    if (surplus > 0) {
        if (total.flexible == 0) {
            // The padding is taken off because GetStartOffset is given sizes without it, as in the
            // branch above.
            pos = GetStartOffset(axis, total.preferred - (axis == 0 ? padding.horizontal() : padding.vertical()));
        } else {
            // Spare room goes by flexibility: 60 left over for children of 1 and 2 gives a
            // multiplier of 20, so they grow by 20 and 40.
            flexMultiplier = surplus / total.flexible;
        }
    }
    float lerp = 0;
    // Between minimum and preferred totals, children shrink by a common fraction: totals of 100
    // and 200 in a size of 150 give 0.5. Equal totals are left out, as they would divide by zero.
    if (total.min != total.preferred) lerp = Mathf::Clamp01((size - total.min) / (total.preferred - total.min));
    for (auto* child : children) {
        Sizes s = ChildSizes(child, axis);
        float childSize = Mathf::LerpUnclamped(s.min, s.preferred, lerp) + s.flexible * flexMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            SetChildAlongAxis(child, axis, pos + (childSize - ChildSize(child, axis)) * align);
        }
        // Moves on by the slot, not by the child's own size, so an uncontrolled child keeps the
        // room reserved around it.
        pos += childSize + spacing;
    }
}

}  // namespace engine
