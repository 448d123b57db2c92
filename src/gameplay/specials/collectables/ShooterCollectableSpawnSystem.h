#pragma once

#include <cstdint>

// Drops shooter currency on the board during a level where it can be collected. So far the count
// of what the player collected in this level.
class ShooterCollectableSpawnSystem {
public:
    int32_t collectedThisLevel = 0;
};
