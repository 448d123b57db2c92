#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

// The rune race's result view of a won level: it plays once, and `ended` tells the level's
// popup that its buttons may come.
class RuneRaceWin : public engine::Component {
public:
    void StartVisuals();
    bool ended = false;
    // How long the view plays.
    float visualSeconds = 1.2f;

private:
    engine::Routine Play();
    engine::RoutineHandle play_;
};
