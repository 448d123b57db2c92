#pragma once

#include "foundation/ITimeProvider.h"

// The device's clocks, and the engine's real time since start-up (the App's clock).
class TimeProvider : public ITimeProvider {
public:
    float SecondsSinceStartup() const override;
};
