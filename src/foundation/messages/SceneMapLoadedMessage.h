#pragma once

#include <cstdint>

namespace CustomEventSystem {

// The home screen or the map finished its start.
struct SceneMapLoadedMessage {
    explicit SceneMapLoadedMessage(int32_t timesOpened) : timesOpened(timesOpened) {}

    const int32_t timesOpened;  // openings in this run of the screen that posts it
};

}  // namespace CustomEventSystem
