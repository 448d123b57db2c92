#pragma once

#include "engine/Routine.h"

// A level tutorial: one long-lived object per tutorial level, reused for every run. Each run is
// a new routine; the flags its steps wait on live in the object and the step that consumes a
// flag clears it.
class ITutorial {
public:
    virtual ~ITutorial() = default;
    virtual engine::Routine StartTutorial() = 0;
};

// The chakra tutorial's second form, run once for a player's first try-out shooter.
class IShooterVariantTutorial {
public:
    virtual ~IShooterVariantTutorial() = default;
    virtual void SetLocalizationForShooterTutorial() = 0;
};
