/*
 * Maps points between the screen and an element's local space by joining the element's world map
 * with that of its canvas. Every conversion goes through LocalToScreen, forwards or inverted.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// The nearest enabled canvas at or above the element decides, and its root canvas supplies the
// map. With no such canvas, world coordinates are taken as screen pixels.
Affine2 LocalToScreen(const RectTransform& rect) {
    Affine2 toWorld = rect.LocalToWorldMap();
    for (GameObject* o = &rect.gameObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) return toWorld.Then(c->rootCanvas()->WorldToScreen());
    return toWorld;
}
}  // namespace

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, Vector2& local) {
    Affine2 m = LocalToScreen(rect);
    // On failure `local` is left as it was, so callers must check the result first.
    if (!m.Invertible()) return false;
    local = m.Inverse().Apply(screen);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, local) && rect.rect().Contains(local);
}

Vector2 RectTransformUtility::LocalPointToScreenPoint(const RectTransform& rect, Vector2 local) {
    return LocalToScreen(rect).Apply(local);
}

Vector2 RectTransformUtility::CenterOnScreen(const RectTransform& rect) {
    return LocalPointToScreenPoint(rect, rect.rect().center());
}

}  // namespace engine
