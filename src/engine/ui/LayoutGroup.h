#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// Base of the components that place their children: the children are the active ones with a
// rect transform that do not ignore layout, in sibling order. A placed child is anchored to
// the top-left of the group.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController, public ILayoutSettings {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    ComponentKind registryKind() const override { return ComponentKind::LayoutSettings; }
    void DigestLayoutSettings(LayoutDigest& d) const override {
        d.Add(padding);
        d.Add(childAlignment);
    }

    void Awake() override;
    RectTransform* rectTransform() const;

protected:
    std::vector<RectTransform*> Children() const;
    // Places `child` on `axis` at `pos` from the group's left (x) or top (y) edge; a negative
    // size keeps the child's own size.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size = -1);
    // Where content of this size starts on `axis`, after padding and alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    static float ChildSize(const RectTransform* child, int axis);
};

}  // namespace engine
