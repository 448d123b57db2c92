#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"

// The shooter in a tutorial step: a mask over it, and a catcher that swaps its marbles (on a
// phone over the shooter; on desktop the whole screen, so any click swaps).
class TutorialShooterUI : public engine::Component {
public:
    engine::Handle<engine::GameObject> shooterMask;
    engine::Handle<engine::Button> shooterButton;
    engine::Handle<engine::Button> fullscreenClick;
    engine::UIEvent<> BallSwapped;

    void ActivateShooterMaskTutorial();
    void ActivateShooterButtonTutorial();

    void Awake() override;

private:
    void Swap();
};
