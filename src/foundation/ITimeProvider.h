#pragma once

#include "engine/DateTime.h"

// The clock, injectable so that tests and repeatable runs can drive it.
class ITimeProvider {
public:
    virtual ~ITimeProvider() = default;
    // The local clock.
    virtual engine::DateTime Now() const = 0;
    // The UTC clock.
    virtual engine::DateTime UtcNow() const = 0;
    // Real seconds since the application started, not scaled by the game's time scale.
    virtual float SecondsSinceStartup() const = 0;
};
