#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"

// The HUD's pre-level booster button (the colour changer) in a tutorial step: a mask over it
// and a catcher that uses it.
class TutorialRainbowUI : public engine::Component {
public:
    engine::Handle<engine::GameObject> rainbowMask;
    engine::Handle<engine::Button> rainbowButton;
    engine::UIEvent<> OnRainbowClicked;

    static TutorialRainbowUI& Build(engine::GameObject& parent);

    void ActivateRainbowTutorial();
    // The HUD's button the widget was put over; none before.
    engine::GameObject* target() const { return target_.get(); }

    void Awake() override;

private:
    engine::Handle<engine::GameObject> target_;
};
