#pragma once

#include "engine/Component.h"

// The level's play clocks. `timeNoBoosterBlocking` stands still while `SpecialBlock` is set; the
// power-ups of marbles are timed by it.
class KLevelTimer : public engine::Component {
public:
    float Time() const { return time; }
    float TimeFORWARD() const { return timeFORWARD; }
    float TimeSLOW() const { return timeSLOW; }
    float TimeNoBoosterBlocking() const { return timeNoBoosterBlocking; }

    float time = 0;
    float timeFORWARD = 0;
    float timeSLOW = 0;
    float timeNoBoosterBlocking = 0;
    bool SpecialBlock = false;
};
