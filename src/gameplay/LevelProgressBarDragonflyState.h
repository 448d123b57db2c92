#pragma once

#include <cstdint>

#include "gameplay/LevelProgressBarState.h"

// Dragonfly levels: the dragonflies brought to the hole out of those to collect.
class LevelProgressBarDragonflyState : public LevelProgressBarState {
public:
    using LevelProgressBarState::LevelProgressBarState;

    void SStart() override;
    void SOnDisable() override;

    int32_t dragonFlyToCollectMax = 0;
    int32_t dragonFlyReleased = 0;

private:
    void OnDragonBallEnterHole();

    uint64_t subscription_ = 0;
};
