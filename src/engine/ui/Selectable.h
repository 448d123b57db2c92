#pragma once

#include "engine/ui/Graphic.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class Graphic;

// Base of the controls the player presses: whether it can be used now (its own flag and every
// canvas group above), and how its target graphic looks when normal, pressed, selected or
// disabled (a colour tint, or another sprite).
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    // Numbered as the look states are authored; the desktop pointer never hovers, so nothing
    // enters Highlighted yet.
    enum class State { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color selectedColor{0.96f, 0.96f, 0.96f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1;
    };
    struct SpriteState {
        SpritePtr highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
    };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // Interactable, active and enabled, and not turned off by a canvas group.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    State currentState() const;

    Graphic* targetGraphic() const { return target_.get(); }
    void SetTargetGraphic(Graphic* g);
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;

    // Brings the target graphic's look up to date with the state.
    void ApplyLook();

protected:
    // After the ordinary look of a state is applied; controls add to it.
    virtual void DoStateTransition(State /*state*/) {}

public:

    void Awake() override;
    void OnEnable() override { ApplyLook(); }
    void OnDisable() override;
    void LateUpdate() override { ApplyLook(); }
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnSelect() override { selected_ = true; }
    void OnDeselect() override { selected_ = false; }

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool selected_ = false;
    Handle<Graphic> target_;
};

}  // namespace engine
