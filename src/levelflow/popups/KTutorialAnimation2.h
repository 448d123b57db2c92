#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"

// Inside the marble-switch animation: a mouse's right click on the desktop and the web build,
// a tap on the shooter on a touch screen.
class KTutorialAnimation2 : public engine::Component {
public:
    static constexpr const char* kMouseState = "TutorialPoupAnimation2_WebGL";
    static constexpr const char* kTouchState = "TutorialPoupAnimation2_idle";

    engine::Handle<engine::Animator> animator;

    void OnEnable() override;
};
