#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"

// One of the HUD's in-level boosters in a tutorial step: a mask over its button and a catcher
// that uses it the way its first use does.
class TutorialBoosterUI : public engine::Component {
public:
    engine::Handle<engine::GameObject> boosterMask;
    engine::Handle<engine::Button> boosterButton;
    engine::UIEvent<> OnBoosterClicked;

    static TutorialBoosterUI& Build(engine::GameObject& parent);

    // Booster 1 (blue), 2 (green) or 3 (red).
    void IndexOfBoosterToActivate(int32_t boosterIndex);
    void ActivateSuperstormTutorial() { IndexOfBoosterToActivate(1); }
    void ActivateThunderboltTutorial() { IndexOfBoosterToActivate(2); }
    void ActivateShockwaveTutorial() { IndexOfBoosterToActivate(3); }

    // The HUD's button the widget was last put over; none before.
    engine::GameObject* target() const { return target_.get(); }

    void Awake() override;

private:
    engine::Handle<engine::GameObject> target_;
};
