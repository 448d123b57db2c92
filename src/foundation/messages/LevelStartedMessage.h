#pragma once

#include "gameplay/KBallType.h"

#include <utility>
#include <vector>

namespace CustomEventSystem {

// The current level has been loaded and balanced.
struct LevelStartedMessage {
    explicit LevelStartedMessage(std::vector<KBallType> ballTypes) : ballTypes(std::move(ballTypes)) {}

    const std::vector<KBallType> ballTypes;  // the marble colours of the loaded level
};

}  // namespace CustomEventSystem
