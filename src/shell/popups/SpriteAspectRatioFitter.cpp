/*
 * Scales the object by the larger of the two ratios between its parent's rectangle and the
 * reference size, so the parent is covered on both axes. Without a parent rectangle the component
 * removes itself.
 */
#include "shell/popups/SpriteAspectRatioFitter.h"

#include "engine/GameObject.h"

void SpriteAspectRatioFitter::Start() {
    engine::GameObject* p = gameObject().parent();
    auto* rect = p ? p->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) {
        engine::GameObject::Destroy(this);
        return;
    }
    parent = rect->handle<engine::RectTransform>();
    // Update multiplies this starting scale, not the current one, so factors do not build up from
    // frame to frame.
    baseScale = transform().localScale();
}

void SpriteAspectRatioFitter::Update() {
    auto* p = parent.get();
    if (!p || width == 0 || height == 0) return;
    const engine::Rect r = p->rect();
    const float w = r.width / static_cast<float>(width);
    const float h = r.height / static_cast<float>(height);
    if (w == h) return;
    // A 200 by 100 parent with a 100 by 100 reference gives w = 2 and h = 1, so the factor is 2
    // and the height overflows.
    const engine::Vector3 scale = baseScale * (w < h ? h : w);
    const engine::Vector3 d = scale - transform().localScale();
    if (d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f) transform().SetLocalScale(scale);
}
