/*
 * Keeps a number within a range and shows it through the anchors of a fill and a handle. A press
 * or drag becomes a 0..1 share of an area, then a value through SetNormalizedValue, and ends in
 * Set, which clamps, stores, redraws and notifies in that order.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

float Slider::Clamp(float v) const {
    // The ends are sorted first, so a range given backwards, such as 10 to 0, still clamps to
    // 0..10.
    v = Mathf::Clamp(v, std::min(min_, max_), std::max(min_, max_));
    return whole_ ? std::round(v) : v;
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    Set(value_, true);
    // Set returns early when the value survives the new range, yet its share may differ: 0.5 is
    // halfway in 0..1 but a quarter of 0..2. The visuals are therefore refreshed here as well.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool w) {
    whole_ = w;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    fill_ = r ? r->handle<RectTransform>() : Handle<RectTransform>();
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handle_ = r ? r->handle<RectTransform>() : Handle<RectTransform>();
    UpdateVisuals();
}

// An empty range has no share to compute, so it reads as 0.
float Slider::normalizedValue() const { return min_ == max_ ? 0.f : Mathf::InverseLerp(min_, max_, value_); }

void Slider::SetNormalizedValue(float n) { SetValue(Mathf::Lerp(min_, max_, n)); }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    float c = Clamp(v);
    if (c == value_) return;
    value_ = c;
    UpdateVisuals();
    // Raised last, so a listener that reads the slider finds the new value and anchors already in
    // place.
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool reverse = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    int axis = (direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft) ? 0 : 1;
    if (RectTransform* f = fill_.get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        if (axis == 0) {
            // Reversed directions grow the fill from the far end: at 0.3, RightToLeft spans 0.7 to
            // 1.
            if (reverse) amin.x = 1 - n; else amax.x = n;
        } else {
            if (reverse) amin.y = 1 - n; else amax.y = n;
        }
        f->SetAnchors(amin, amax);
    }
    if (RectTransform* h = handle_.get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        float at = reverse ? 1 - n : n;
        if (axis == 0) {
            amin.x = amax.x = at;
        } else {
            amin.y = amax.y = at;
        }
        h->SetAnchors(amin, amax);
    }
}

void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* area = nullptr;
    // The handle's parent is measured, not the handle, because the handle's anchors move within
    // that parent as the value changes.
    if (RectTransform* h = handle_.get()) area = h->parentRectTransform();
    if (!area)
        if (RectTransform* f = fill_.get()) area = f->parentRectTransform();
    if (!area) area = gameObject().GetComponent<RectTransform>();
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, data.position, local)) return;
    Rect r = area->rect();
    int axis = (direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft) ? 0 : 1;
    // With a left edge at -100 and a width of 200, a local x of 50 gives 0.75; RightToLeft turns
    // it into 0.25, which is 2.5 in a 0..10 range. The small floor avoids dividing by zero in a
    // collapsed area.
    float n = axis == 0 ? (local.x - r.x) / std::max(1e-6f, r.width) : (local.y - r.y) / std::max(1e-6f, r.height);
    n = Mathf::Clamp01(n);
    if (direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // The base handler ignores a press on an unusable control without reporting it, so the check
    // is repeated before the value moves.
    if (IsInteractable()) UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) UpdateDrag(data);
}

}  // namespace engine
