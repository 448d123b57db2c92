#pragma once

#include "gameplay/KBallType.h"

#include <vector>

namespace CustomEventSystem {

// The current level has been loaded and balanced.
struct LevelStartedMessage {
    explicit LevelStartedMessage(std::vector<KBallType>& ballTypes) : ballTypes(ballTypes) {}

    // The loaded level's own colour list: a handler may change it before the level deals.
    std::vector<KBallType>& ballTypes;
};

}  // namespace CustomEventSystem
