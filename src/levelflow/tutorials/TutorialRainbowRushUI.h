#pragma once

#include "levelflow/tutorials/TutorialPreLevelButtonUI.h"

// The rainbow rush toggle of the level start popup, in its introduction.
class TutorialRainbowRushUI : public TutorialPreLevelButtonUI {
public:
    static TutorialRainbowRushUI& Build(engine::GameObject& parent);

    void ActivateRainbowRushBooster();
};
