#pragma once

#include "engine/Math.h"

namespace CustomEventSystem {

// Chakra magnet particles were spawned.
struct ChakraSpawnFlyInParticlesMessage {
    explicit ChakraSpawnFlyInParticlesMessage(engine::Vector3 position) : position(position) {}

    const engine::Vector3 position;  // where the particles start
};

}  // namespace CustomEventSystem
