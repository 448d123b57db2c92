#pragma once

#include "gameplay/LevelType.h"
#include "player/ListenerList.h"

// The level-complete popup. So far its class-wide state.
class KPopupLevelComplete {
public:
    // Raised with the current level's type when the popup shows.
    static inline ListenerList<LevelType> OnLevelComplete;
};
