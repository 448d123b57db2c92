#pragma once

#include <cstdint>
#include <functional>

#include "gameplay/LevelProgressBarState.h"

// Boss levels: the hits dealt out of the boss stands' health.
class LevelProgressBarVizozudState : public LevelProgressBarState {
public:
    using LevelProgressBarState::LevelProgressBarState;

    void SStart() override;
    void SUpdate() override;
    bool ShouldSprinkleLikeCrazy() override;

    // The health left over all boss stands. The boss installs its own count; until then the
    // level record's starting health stands in, which no hit lowers.
    static inline std::function<int32_t()> HitsLeft;
    static int32_t CurrentHitsLeft();

    int32_t hitVizozudTimesMax = 0;
};
