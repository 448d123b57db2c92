#pragma once

#include "gameplay/LevelType.h"
#include "player/ListenerList.h"

// The level-failed popup. So far its class-wide state.
class KPopupLevelFailed {
public:
    // The goal was reached with a score below the first star.
    static inline bool notEnoughPoints = false;
    // Raised with the current level's type when the popup shows.
    static inline ListenerList<LevelType> OnLevelFailed;
};
