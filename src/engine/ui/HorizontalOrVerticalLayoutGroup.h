#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row or a column, `spacing` apart. With `childControlWidth/Height` the group
// sets their sizes from their layout sizes (and shares spare room by flexibility); with
// `childForceExpand*` spare room goes to every child.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool reverseArrangement = false;

    void DigestLayoutSettings(LayoutDigest& d) const override {
        LayoutGroup::DigestLayoutSettings(d);
        d.Add(spacing);
        for (bool b : {childControlWidth, childControlHeight, childForceExpandWidth, childForceExpandHeight, reverseArrangement})
            d.Add(b);
    }

    float minWidth() const override { return Totals(0).min; }
    float preferredWidth() const override { return Totals(0).preferred; }
    float flexibleWidth() const override { return Totals(0).flexible; }
    float minHeight() const override { return Totals(1).min; }
    float preferredHeight() const override { return Totals(1).preferred; }
    float flexibleHeight() const override { return Totals(1).flexible; }

    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    struct Sizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    Sizes ChildSizes(const RectTransform* child, int axis) const;
    Sizes Totals(int axis) const;
    void SetChildrenAlongAxis(int axis);
    std::vector<RectTransform*> Ordered() const;

    bool vertical_;
};

}  // namespace engine
