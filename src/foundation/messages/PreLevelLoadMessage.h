#pragma once

#include <cstdint>

namespace CustomEventSystem {

// A level is about to be loaded from the level-play popup.
struct PreLevelLoadMessage {
    explicit PreLevelLoadMessage(int32_t numberOfLevel) : numberOfLevel(numberOfLevel) {}

    const int32_t numberOfLevel;
};

}  // namespace CustomEventSystem
