#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/render/Color32.h"

namespace engine {

// A corner of what a UI graphic draws, in its rectangle's local space.
struct UIVertex {
    Vector2 position;
    Color32 color;
    Vector2 uv;
};

// A component that changes a graphic's mesh each time it is built, before it is drawn (a text's
// colour gradient). Graphics that support it call every enabled modifier on their object.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(std::vector<UIVertex>& vertices) = 0;
};

}  // namespace engine
