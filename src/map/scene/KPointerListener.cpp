/*
 * Pointer events only flip a flag, which Update reads each frame to apply the swap; SnapTo works
 * apart from that on the scroll content.
 */
#include "map/scene/KPointerListener.h"

#include "engine/ui/Canvas.h"

void KPointerListener::Update() {
    if (!_pressed) return;
    if (auto* shown = root1.get()) shown->SetActive(true);
    if (auto* hidden = root2.get()) hidden->SetActive(false);
}

void KPointerListener::SnapTo(const engine::RectTransform& target) {
    engine::ScrollRect* scroll = scrollRect.get();
    engine::RectTransform* content = contentPanel.get();
    if (!scroll || !content) return;
    // Pending layout is applied first, so that both positions are read from up-to-date geometry.
    engine::Canvas::ForceUpdateCanvases();
    const engine::Transform& view = scroll->gameObject().transform();
    const engine::Vector3 a = view.InverseTransformPoint(content->gameObject().transform().position());
    const engine::Vector3 b = view.InverseTransformPoint(target.gameObject().transform().position());
    content->SetAnchoredPosition({a.x - b.x, a.y - b.y});
}
