/*
 * Holds an on/off state and shows it through a graphic's alpha. Clicks and both setters end in
 * Set, which updates the state, the group, the graphic and then the listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g ? g->handle<Graphic>() : Handle<Graphic>();
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (auto* old = group_.get()) old->Unregister(this);
    group_ = g ? g->handle<ToggleGroup>() : Handle<ToggleGroup>();
    if (g) {
        g->Register(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (auto* g = group_.get()) g->Unregister(this);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.get()) {
        // Only alpha changes; the rest of the tint is kept.
        Color tint = g->stateTint();
        tint.a = isOn_ ? 1.f : 0.f;
        g->SetStateTint(tint);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    // Stored before the group is told. The others turn off and fire their own events first, even
    // when this toggle's event is suppressed.
    isOn_ = on;
    if (on)
        if (auto* g = group_.get()) g->NotifyToggleOn(this);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    auto* g = group_.get();
    // Clicking the lit toggle does nothing here, so the group keeps a choice.
    if (isOn_ && g && !g->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

}  // namespace engine
