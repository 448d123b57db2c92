#pragma once

#include "gameplay/LevelProgressBarState.h"

// Timed levels: the share of the time used; added time slides the bar back.
class LevelProgressBarTimeState : public LevelProgressBarState {
public:
    using LevelProgressBarState::LevelProgressBarState;

    void SStart() override;
    void SUpdate() override;

    float timeToCompleteLevelMax = 0;
};
