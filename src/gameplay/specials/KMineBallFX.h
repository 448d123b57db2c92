#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

// On the mine explosion: its animation asks for the chains to be rebuilt and shakes the level's
// camera, and may ask for the rebuild again after a delay.
class KMineBallFX : public engine::Component {
public:
    void Awake() override;

    void ExecuteDestruction();
    void ShakeCamera();
    void DelayDestrucion();

    float delay = 0.2f;

private:
    engine::Routine DelayRoutine();
};
