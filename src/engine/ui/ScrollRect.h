#pragma once

#include "engine/ui/RectTransform.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Rect.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

// A view that scrolls its `content` inside its `viewport` by dragging and the scroll wheel,
// with inertia after a fling, and that springs back (elastic) or stops (clamped) at the
// edges. Content smaller than the view stays where its pivot puts it.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    UIEvent<Vector2> onValueChanged;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 30;

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* r);
    // The visible area; the scroll rect's own rectangle when none is set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* r);

    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    // 0 at the left/bottom end, 1 at the right/top end.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    void LateUpdate() override;

private:
    struct Bounds {
        Rect view, content;
    };
    Bounds GetBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);
    void SetNormalized(int axis, float value);

    Handle<RectTransform> content_, viewport_;
    Vector2 velocity_{};
    bool dragging_ = false;
    Vector2 pointerStart_{}, contentStart_{}, previous_{};
    bool hasPrevious_ = false;
};

}  // namespace engine
