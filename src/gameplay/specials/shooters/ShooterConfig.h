#pragma once

#include <cstdint>

// The shooters' configuration record. For now only the level from which shooters are offered.
class ShooterConfig {
public:
    // Built in: a remote configuration does not change it.
    int32_t MinimumLevel = 41;
};
