#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

// Staggers a decoration's animation: the animator is held for `offset` seconds (a draw from 0..1
// when `random`), then runs at `speed`.
class RandomizeAnimationStart : public engine::Component {
public:
    float offset = 0;
    float speed = 1;
    bool random = false;

    void Start() override;
    void StartAnimation();

private:
    engine::Routine AfterDelay();
};
