/*
 * Declares a slider on top of Selectable, which supplies the press state and the look, while this
 * class adds a value, its range and a direction. Value setters and pointer input all lead to Set,
 * the one place that writes value_ after construction.
 */
#pragma once

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/Handle.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

// A value between min and max set by pressing or dragging along the control; the fill
// stretches and the handle moves with it.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // Carries the value after clamping and rounding, and is raised only when that differs from the
    // stored one.
    UIEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetRange(float min, float max);
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool w);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);
    float value() const { return value_; }
    void SetValue(float v);
    // Moves the fill and handle like SetValue but skips the event, which suits a listener that
    // writes a value back.
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    RectTransform* fillRect() const { return fill_.get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handle_.get(); }
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    // Asks for dragging without the movement threshold, so small adjustments can follow the
    // pointer.
    void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);
    float Clamp(float v) const;

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    Direction direction_ = Direction::LeftToRight;
    // Either may be unset; each use fetches the pointer and checks it for null.
    Handle<RectTransform> fill_, handle_;
};

}  // namespace engine
