#pragma once

// The clock, injectable so that tests and repeatable runs can drive it.
class ITimeProvider {
public:
    virtual ~ITimeProvider() = default;
    // Real seconds since the application started, not scaled by the game's time scale.
    virtual float SecondsSinceStartup() const = 0;
};
