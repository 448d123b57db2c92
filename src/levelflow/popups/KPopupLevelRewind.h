#pragma once

#include <cstdint>

// The rewind offer after a lost level. What the level reads of it: whether it is open (from
// showing until its closing has finished; the level keeps running its paths meanwhile, so a
// taken rewind moves at once) and the accidental-click counter the level start clears.
class KPopupLevelRewind {
public:
    static inline bool Opened = false;
    static inline int32_t accidentalClickCounter = 0;
};
