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
//
// With `snapToPages` the content is a row (horizontal) or column (vertical, page 0 at the top) of
// pages the size of the view: a drag ends on a whole page, the nearest one, or the next one in
// the swipe's direction when released faster than `swipeVelocity`; the wheel turns one page.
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
    bool snapToPages = false;
    // About the seconds a snap takes to settle on its page.
    float snapTime = 0.12f;
    // Release speed, in view units per second, above which a swipe goes on to the next page.
    float swipeVelocity = 400;

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* r);
    // The visible area; the scroll rect's own rectangle when none is set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* r);

    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    // 0 at the left/bottom end, 1 at the right/top end.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }

    // Whole pages the content holds along the scroll axis (at least 1).
    int pageCount() const;
    // The page a snap is heading for, else the page nearest to the content's position.
    int currentPage() const;
    // Scrolls to the page (clamped to the pages there are), animated or at once.
    void GoToPage(int page);
    void SetPage(int page);
    bool isSnapping() const { return snapping_; }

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
    int PageAxis() const { return horizontal ? 0 : 1; }
    float PageSize() const;
    int NearestPage() const;
    // The content's anchored position along the page axis that shows the page.
    float PagePosition(int page) const;
    int ClampPage(int page) const;
    int SwipeTarget() const;

    Handle<RectTransform> content_, viewport_;
    Vector2 velocity_{};
    bool dragging_ = false;
    Vector2 pointerStart_{}, contentStart_{}, previous_{};
    bool hasPrevious_ = false;
    bool snapping_ = false;
    int targetPage_ = 0, dragStartPage_ = 0;
    float snapVelocity_ = 0;
};

}  // namespace engine
