#pragma once

#include <memory>

#include "foundation/ITimeProvider.h"

// The device's clocks, and the engine's real time since start-up (the App's clock).
class TimeProvider : public ITimeProvider {
public:
    engine::DateTime Now() const override;
    engine::DateTime UtcNow() const override;
    float SecondsSinceStartup() const override;

    // The clock that game code without an injected one reads: a TimeProvider unless a test (or a
    // repeatable run) installs another. Installing nothing puts the device clock back.
    static ITimeProvider& Current();
    static void Install(std::shared_ptr<ITimeProvider> clock);
};
