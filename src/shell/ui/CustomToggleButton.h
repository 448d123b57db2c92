#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"

// An animated on/off switch: a press plays the switch and changes the state only when the
// animation is over; the button takes no clicks meanwhile.
class CustomToggleButton : public engine::Component {
public:
    static constexpr const char* animToggleButtonOnState = "ToggleButtonOn";
    static constexpr const char* animToggleButtonOffState = "ToggleButtonOff";
    static constexpr const char* animToggleClipName = "ToggleButton";
    static constexpr const char* TemplateName = "Utils/ToggleButton";

    engine::Handle<engine::Button> button;
    engine::Handle<engine::Animator> animator;

    void Init(std::function<void()> onToggleOnAction, std::function<void()> onToggleOffAction,
              bool startsEnabled);
    bool IsToggleTurnedOn() const { return _isToggleTurnedOn; }

    virtual void OnToggleOn();
    virtual void OnToggleOff();
    virtual void ButtonPress();

    // The shipped switch: a track, a knob and an animator playing "ToggleButton".
    static void RegisterTemplate();

private:
    engine::Routine Press();

    std::function<void()> _onToggleOnDelegate;
    std::function<void()> _onToggleOffDelegate;
    bool _isToggleTurnedOn = false;
    engine::RoutineHandle press_;
};
