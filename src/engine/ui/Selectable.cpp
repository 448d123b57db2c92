/*
 * Turns a control's pressed, selected and usable flags into a look for its target graphic.
 * Callbacks change the flags, currentState ranks them into one state, and ApplyLook maps that
 * state to a tint or an override sprite before handing it to DoStateTransition. The state is
 * recomputed on each call rather than stored, so a change in a canvas group shows the next time
 * ApplyLook runs.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/render/Color32.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::Awake() {
    if (!target_) SetTargetGraphic(gameObject().GetComponent<Graphic>());
}

void Selectable::SetTargetGraphic(Graphic* g) {
    target_ = g ? g->handle<Graphic>() : Handle<Graphic>();
    ApplyLook();
}

void Selectable::SetInteractable(bool v) {
    interactable_ = v;
    // Drops a press in progress, so enabling the control again before the pointer lifts does not
    // bring the pressed look back.
    if (!v) pressed_ = false;
    ApplyLook();
}

bool Selectable::IsInteractable() const {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    return CanvasGroup::Of(gameObject()).interactable;
}

Selectable::State Selectable::currentState() const {
    // The order is the priority: a control both pressed and selected reports Pressed, and Disabled
    // hides both.
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (selected_) return State::Selected;
    return State::Normal;
}

void Selectable::ApplyLook() {
    State s = currentState();
    Graphic* g = target_.get();
    if (!g) {
        DoStateTransition(s);
        return;
    }
    if (transition == Transition::ColorTint) {
        Color c = colors.normalColor;
        if (s == State::Highlighted) c = colors.highlightedColor;
        if (s == State::Pressed) c = colors.pressedColor;
        if (s == State::Selected) c = colors.selectedColor;
        if (s == State::Disabled) c = colors.disabledColor;
        c = c * Color{colors.colorMultiplier, colors.colorMultiplier, colors.colorMultiplier, colors.colorMultiplier};
        g->SetStateTint(c);
    } else {
        g->SetStateTint(Color::White());
    }
    if (auto* image = dynamic_cast<Image*>(g); image && transition == Transition::SpriteSwap) {
        // Stays empty for Normal, which replaces the override set by an earlier state.
        SpritePtr sprite;
        if (s == State::Highlighted) sprite = spriteState.highlightedSprite;
        if (s == State::Pressed) sprite = spriteState.pressedSprite;
        if (s == State::Selected) sprite = spriteState.selectedSprite;
        if (s == State::Disabled) sprite = spriteState.disabledSprite;
        image->SetOverrideSprite(sprite);
    }
    DoStateTransition(s);
}

void Selectable::OnDisable() {
    pressed_ = false;
    selected_ = false;
    ApplyLook();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyLook();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without asking IsInteractable, so a control that a canvas group turned off mid-press
    // still lets go.
    pressed_ = false;
    ApplyLook();
}

}  // namespace engine
