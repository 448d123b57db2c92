#pragma once

#include "engine/render/Rect.h"

namespace engine {

class RectTransform;

// While a layout pass visits an object's children, the object's rectangle as the pass left it:
// a child's rectangle is then found from it instead of walking up to the canvas again for every
// object of the tree. Only the layout pass sets it; nothing the pass calls resizes the object
// whose children it is visiting.
struct LayoutPassParent {
    const RectTransform* parent = nullptr;
    Rect rect{};
};

LayoutPassParent& CurrentLayoutPassParent();

}  // namespace engine
