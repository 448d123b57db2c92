#pragma once

#include "engine/ui/UIEvent.h"

// How gameplay tells the goal bar what happened: a marble burst, a dragonfly reached the hole.
class LevelProgressBarGlobal {
public:
    static inline engine::UIEvent<> OnBallDestroyed;
    static inline engine::UIEvent<> OnDragonBallEnterHole;
};
