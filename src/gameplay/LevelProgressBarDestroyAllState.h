#pragma once

#include <cstdint>

#include "gameplay/LevelProgressBarState.h"

// Clear-all levels: 80 % of the bar is the insertion time, 20 % the marbles cleared after it.
// The bar moves half a second after the last burst.
class LevelProgressBarDestroyAllState : public LevelProgressBarState {
public:
    using LevelProgressBarState::LevelProgressBarState;

    void SStart() override;
    void SUpdate() override;
    void SOnDisable() override;

    float timeForInsertingBallsMax = 0;
    int32_t leftoversMax = -99;
    float leftoversPercent = 0;
    float timerPercent = 0;
    float collectDestroyedCD = 10;
    float timePart = 0.8f;
    float leftPart = 0;

    // Marbles in the chains and the reversed marbles, over all paths.
    static int32_t BallsOnAllPaths();

private:
    void OnBallDestroyed();
    void TriggerFill();

    uint64_t subscription_ = 0;
};
