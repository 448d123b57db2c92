/*
 * Ties a graphic to its object's rect transform, which Awake adds if needed, and to the canvas
 * above it.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/render/Color32.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() { gameObject().GetOrAddComponent<RectTransform>(); }

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
    // Starts at the object itself; a disabled canvas is passed over and the search goes on to its
    // parents.
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

Color Graphic::drawColor() const { return color_ * tint_; }

bool Graphic::HitLocal(Vector2 local) const {
    auto* rt = rectTransform();
    return rt && rt->rect().Contains(local);
}

}  // namespace engine
