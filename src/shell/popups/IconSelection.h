/*
 * Declares the icon's widgets, its timing and its selected state. A click only reports the icon to
 * the callback given to Init; the mark changes when OnSelected or OnDeselected is called.
 */
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/SerializableAnimationCurve.h"

// A selectable icon whose selection mark fades in and out along a curve.
class IconSelection : public engine::Component {
public:
    engine::Handle<engine::Image> iconImage;
    engine::Handle<engine::Image> selectedIndicator;
    engine::Handle<engine::Button> selectionButton;
    float animationDuration = 0.25f;
    // Read from 0 to 1 when fading in and from 1 to 0 when fading out; its value is the mark's
    // alpha.
    SerializableAnimationCurve animationCurve;
    int32_t index = 0;

    bool IsSelected() const { return isSelected_; }
    virtual void Init(int32_t index, engine::SpritePtr sprite, std::function<void(IconSelection*)> callback,
                      bool isSelected);
    void OnSelected();
    void OnDeselected();

private:
    void SetAlpha(float a);
    engine::Routine FadeIn();
    engine::Routine FadeOut();

    bool isSelected_ = false;
    // Shared by both directions, so that starting one can stop the other.
    engine::RoutineHandle fade_;
};
