#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class Canvas;
class RectTransform;
class UIDrawContext;

// Base of what a canvas draws: a colour, a rectangle, and whether the pointer hits it.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    // The material's name; empty is the default material.
    const std::string& material() const { return material_; }
    void SetMaterial(std::string name) { material_ = std::move(name); }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool r) { raycastTarget_ = r; }

    RectTransform* rectTransform() const;
    // The nearest enabled canvas above (or on) this object.
    Canvas* canvas() const;

    // The colour a selectable's state gives (white when none); multiplies `color`.
    Color stateTint() const { return tint_; }
    void SetStateTint(Color c) { tint_ = c; }
    Color drawColor() const;

    // Fills the context with the graphic's shapes, in its rectangle's local space.
    virtual void Populate(UIDrawContext& context) = 0;

    // A graphic is never a layout controller: the layout pass skips objects holding only
    // graphics and a rect transform.
    ComponentKind registryKind() const final { return ComponentKind::Graphic; }
    // Whether a point in local space hits the graphic (its rectangle by default).
    virtual bool HitLocal(Vector2 local) const;

    void Awake() override;

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    std::string material_;
    bool raycastTarget_ = true;
};

}  // namespace engine
