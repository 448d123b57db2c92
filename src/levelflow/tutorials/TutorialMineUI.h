#pragma once

#include "levelflow/tutorials/TutorialPreLevelButtonUI.h"

// The mine field toggle of the level start popup, in its introduction.
class TutorialMineUI : public TutorialPreLevelButtonUI {
public:
    static TutorialMineUI& Build(engine::GameObject& parent);

    void ActivateMineBooster();
};
