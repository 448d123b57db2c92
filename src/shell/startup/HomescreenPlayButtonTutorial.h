#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class GameObject;
}

// A tutorial popup's parameter: put the play-button step over the home screen's play button.
struct HomescreenPlayButtonTutorialSignal {
    // World position of the play button.
    engine::Vector3 PlayButtonPosition;
};

// The tutorial popup's part that darkens the home screen around its play button and lays a
// copy of the button over it; a click on the copy acts as the play button.
class HomescreenPlayButtonTutorial : public engine::Component {
public:
    // The dark mask with a hole the size of the play button.
    engine::Handle<engine::GameObject> playButtonMask;
    engine::Handle<engine::Button> playButtonButton;
    engine::UIEvent<> PlayButtonClicked;

    // The widget's objects under `parent` (a rect transform filling the popup), hidden.
    static HomescreenPlayButtonTutorial& Build(engine::GameObject& parent);

    // Shows the mask and the copy at the play button. A click on the copy posts
    // HomescreenPlayButtonClickedInTutorialMessage, then tells the PlayButtonClicked listeners
    // registered by now.
    void ActivatePlayButtonTutorial(engine::Vector3 position);

    void Awake() override;
};
