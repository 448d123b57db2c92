#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"

// The boss in a tutorial step: a mask over him and a catcher that shoots at him, or a mask
// over his first fallen stand.
class TutorialVizozudStandUI : public engine::Component {
public:
    engine::Handle<engine::GameObject> vizozudMask;
    engine::Handle<engine::Button> vizozudButton;
    // The catcher that was clicked.
    engine::UIEvent<engine::Button*> OnVizozudShot;

    static TutorialVizozudStandUI& Build(engine::GameObject& parent);

    // The catcher is shown in any case; it moves onto the boss and takes clicks only when the
    // boss has at least two stands.
    void ActivateVizozudTutorial();
    void ShowVizozudStandTutorial();
    void DeactivateMaskAndButton();

    void Awake() override;
};
