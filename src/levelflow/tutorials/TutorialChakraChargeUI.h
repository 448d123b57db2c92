#pragma once

#include "levelflow/tutorials/TutorialPreLevelButtonUI.h"

// The chakra charge toggle of the level start popup, in its introduction.
class TutorialChakraChargeUI : public TutorialPreLevelButtonUI {
public:
    static TutorialChakraChargeUI& Build(engine::GameObject& parent);

    void ActivateChakraChargeBooster();
};
