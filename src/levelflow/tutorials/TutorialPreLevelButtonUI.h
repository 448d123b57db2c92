#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"

class PreLevelBoosterAddon;
class PreLevelBoosterButton;

// A button of the level start popup in a tutorial step: a mask and a catcher over it whose
// click posts the step's message. The four steps (three pre-level boosters, the play button)
// differ only in the button and the message.
class TutorialPreLevelButtonUI : public engine::Component {
public:
    engine::Handle<engine::GameObject> boosterMask;
    engine::Handle<engine::Button> boosterButton;
    engine::UIEvent<> PLBActivated;

    void Awake() override;

protected:
    // Builds the widget's objects under `parent`, hidden.
    static void BuildParts(TutorialPreLevelButtonUI& widget, engine::Vector2 hole);
    // Over the live button when the level start popup shows it; else at the spot the popup's
    // layout gives it, relative to the overlay's centre.
    void Activate(const engine::GameObject* button, engine::Vector3 spot, std::function<void()> post);
    // The level start popup's toggle and play button, when it shows them.
    static const engine::GameObject* LiveToggle(
        engine::Handle<PreLevelBoosterButton> PreLevelBoosterAddon::*toggle);
    static const engine::GameObject* LivePlayButton();
};
