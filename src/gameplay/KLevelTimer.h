#pragma once

#include "engine/Component.h"

// Play time of the running level by game flow, on the controller's object. Stands still while
// the level is paused.
class KLevelTimer : public engine::Component {
public:
    float Time() const { return time; }
    float TimeFORWARD() const { return timeFORWARD; }
    float TimeSLOW() const { return timeSLOW; }
    float TimeNoBoosterBlocking() const { return timeNoBoosterBlocking; }

    // While set, the no-booster-blocking clock stands still (chakra shots and boosters).
    bool SpecialBlock = false;

    // Zeroes the four clocks and clears SpecialBlock.
    void ResetTimer();

    void Start() override { ResetTimer(); }
    void Update() override;

    // Seconds; open so that tests can set a clock directly.
    float time = 0;
    float timeFORWARD = 0;
    float timeSLOW = 0;
    float timeNoBoosterBlocking = 0;
};
