#pragma once

#include "levelflow/tutorials/TutorialPreLevelButtonUI.h"

// The level start popup's play button in a tutorial step.
class TutorialPlayButtonUI : public TutorialPreLevelButtonUI {
public:
    static TutorialPlayButtonUI& Build(engine::GameObject& parent);

    void ActivatePlayButton();
};
