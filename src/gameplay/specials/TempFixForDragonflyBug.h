#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

// The dragonfly watchdog of dragonfly levels: once feeding is over, the first time the board is
// empty it gives back the dragonflies that were lost (at most 20), so that new ones come in,
// and reports the repair.
class TempFixForDragonflyBug : public engine::Component {
public:
    static constexpr int MaxGivenBack = 20;

    void Start() override;

    bool ballsFinishedSpawning = false;
    bool fixDragonflyDone = false;

private:
    engine::Routine FixForMissingDragonfly();
    // Dragonfly objects still riding, rolling or flying on their marbles.
    static int CountDragonflies();
};
