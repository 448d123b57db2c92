#pragma once

#include "engine/ui/RectTransform.h"

namespace engine {

// What an element's layout components say about its size, for layout groups and fitters.
class LayoutUtility {
public:
    // axis 0 horizontal, 1 vertical.
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // True when the element has a LayoutElement with ignoreLayout set.
    static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace engine
