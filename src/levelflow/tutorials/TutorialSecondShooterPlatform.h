#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"

// The shooter's second platform in a tutorial step: a mask over it and a catcher that makes
// the shooter jump there.
class TutorialSecondShooterPlatform : public engine::Component {
public:
    engine::Handle<engine::GameObject> secondShooterPlatformMask;
    engine::Handle<engine::Button> secondShooterPlatformButton;
    engine::UIEvent<> ShooterReplacedPlatform;

    // The widget's objects under `parent` (a rect transform filling the popup), hidden.
    static TutorialSecondShooterPlatform& Build(engine::GameObject& parent);

    // Nothing shows in a level with one shooter position.
    void ActivateSecondShooterPlatformTutorial();

    void Awake() override;
};
