#pragma once

// The level-failed popup. The loss test sets notEnoughPoints when the goal was reached with a
// score below the first star.
class KPopupLevelFailed {
public:
    static inline bool notEnoughPoints = false;
};
