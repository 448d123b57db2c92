#pragma once

#include <cstdint>

// The rewind offer after a loss. So far its class-wide state.
class KPopupLevelRewind {
public:
    // Set while the popup shows, cleared when its closing has finished.
    static inline bool Opened = false;
    static inline int32_t accidentalClickCounter = 0;
};
