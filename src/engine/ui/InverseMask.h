#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Affine2.h"
#include "engine/render/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class GameObject;

// A hole in an inverse mask: the element's rectangle, or the ellipse inside it.
class MaskCutout : public Component {
public:
    enum class Shape { Ellipse, Rectangle };
    Shape shape = Shape::Ellipse;
};

// The opposite of `Mask`: the rectangle is darkened in the graphic's colour everywhere except
// inside the active `MaskCutout`s under `cutoutRoot` (this object when unset). A press inside a
// cut-out passes through to what lies beneath; anywhere else the mask takes it.
class InverseMask : public Graphic {
public:
    InverseMask() { SetColor({0, 0, 0, 0.7f}); }

    Handle<GameObject> cutoutRoot;

    // A cut-out seen from this graphic: its bounding box in local space and, for a turned or
    // slanted one, the way back to the cut-out's own rectangle, where its shape is exact.
    struct Hole {
        Rect bounds;
        MaskCutout::Shape shape;
        bool turned = false;
        Rect own;
        Affine2 toOwn;
    };
    std::vector<Hole> Holes() const;
    // Whether a local point lies in a cut-out.
    bool InCutout(Vector2 local) const;

    bool HitLocal(Vector2 local) const override;
    void Populate(UIDrawContext& context) override;
};

}  // namespace engine
