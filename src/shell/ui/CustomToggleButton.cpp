/*
 * Runs a switch whose state follows its animation. Init stores the starting state and the two
 * actions and connects the button; a click then goes through ButtonPress to the Press routine,
 * which locks the button, plays the clip, waits for its length and ends in OnToggleOn or
 * OnToggleOff. Init must run before clicks can have any effect here.
 */
#include "shell/ui/CustomToggleButton.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Extensions.h"
#include "shell/ui/AnimatorExtensions.h"

void CustomToggleButton::Init(std::function<void()> onToggleOnAction, std::function<void()> onToggleOffAction,
                              bool startsEnabled) {
    // Sets the starting state directly, so neither action is called for it.
    _isToggleTurnedOn = startsEnabled;
    _onToggleOnDelegate = std::move(onToggleOnAction);
    _onToggleOffDelegate = std::move(onToggleOffAction);
    if (auto* a = animator.get())
        a->Play(startsEnabled ? animToggleButtonOnState : animToggleButtonOffState, 0, 1);
    if (auto* b = button.get())
        Extensions::SetListenerWithSound(b->onClick,
                                         std::function<void()>([self = handle<CustomToggleButton>()] {
                                             if (auto* t = self.get()) t->ButtonPress();
                                         }));
}

void CustomToggleButton::ButtonPress() {
    // A call during a running press starts it over. The state has not changed yet, so both calls
    // aim for the same side and the switch turns once.
    StopCoroutine(press_);
    press_ = StartCoroutine(Press());
}

engine::Routine CustomToggleButton::Press() {
    const bool wasOn = _isToggleTurnedOn;
    if (auto* b = button.get()) b->SetInteractable(false);
    if (auto* a = animator.get()) a->Play(wasOn ? animToggleButtonOffState : animToggleButtonOnState);
    // Without an animator or a clip of that name the length is 0, so the state still changes, with
    // no animation to wait for.
    co_await engine::WaitForSeconds(AnimatorExtensions::GetClipLength(animator.get(), animToggleClipName));
    // Unlocked before the action runs, so an action that disables the button has the last word.
    if (auto* b = button.get()) b->SetInteractable(true);
    if (wasOn)
        OnToggleOff();
    else
        OnToggleOn();
}

void CustomToggleButton::OnToggleOn() {
    // The state is set before the action, which therefore reads the new value from
    // IsToggleTurnedOn.
    _isToggleTurnedOn = true;
    if (_onToggleOnDelegate) _onToggleOnDelegate();
}

void CustomToggleButton::OnToggleOff() {
    _isToggleTurnedOn = false;
    if (_onToggleOffDelegate) _onToggleOffDelegate();
}

void CustomToggleButton::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        using engine::Color;
        using engine::GameObject;
        // Kept inactive until the handles below are filled.
        root.SetActive(false);
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({96, 44});
        auto* track = root.AddComponent<engine::Image>();
        track->SetColor(Color{0.35f, 0.35f, 0.42f, 1});
        auto* button = root.AddComponent<engine::Button>();
        button->SetTargetGraphic(track);
        GameObject* fill = GameObject::Create("Fill", &root);
        auto* fillRect = fill->AddComponent<engine::RectTransform>();
        fillRect->SetAnchors({0, 0}, {1, 1});
        // Stretched over the 96 x 44 track less 6 each way, the fill measures 90 x 38, as high as
        // the knob.
        fillRect->SetSizeDelta({-6, -6});
        fill->AddComponent<engine::Image>()->SetColor(Color{0.3f, 0.8f, 0.35f, 1});
        GameObject* knob = GameObject::Create("Knob", &root);
        knob->AddComponent<engine::RectTransform>()->SetSizeDelta({38, 38});
        knob->AddComponent<engine::Image>()->SetColor(Color::White());
        auto* animator = root.AddComponent<engine::Animator>();
        animator->LoadController("ToggleButton");
        auto* toggle = root.AddComponent<CustomToggleButton>();
        toggle->button = button->handle<engine::Button>();
        toggle->animator = animator->handle<engine::Animator>();
        root.SetActive(true);
    });
}
