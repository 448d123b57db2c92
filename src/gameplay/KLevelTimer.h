#pragma once

#include "engine/Component.h"

// The level's clocks, in seconds, advanced every rendered frame while the level runs.
class KLevelTimer : public engine::Component {
public:
    void Start() override { ResetTimer(); }
    void Update() override;
    void ResetTimer();

    float time = 0;
    float timeFORWARD = 0;
    float timeSLOW = 0;
    // Stands still while a booster blocks it (SpecialBlock); power-ups are timed on it.
    float timeNoBoosterBlocking = 0;
    bool SpecialBlock = false;
};
