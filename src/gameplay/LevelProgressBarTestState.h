#pragma once

#include "gameplay/LevelProgressBarState.h"

// For developers: W and S move the fill, D animates a step, F shakes, P starts a rewind.
class LevelProgressBarTestState : public LevelProgressBarState {
public:
    using LevelProgressBarState::LevelProgressBarState;

    void SStart() override;
    void SUpdate() override;
    void SOnDisable() override {}

    bool trunoff = false;
};
