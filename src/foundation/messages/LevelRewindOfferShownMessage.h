#pragma once

#include <cstdint>

namespace CustomEventSystem {

// The rewind popup is shown.
struct LevelRewindOfferShownMessage {
    explicit LevelRewindOfferShownMessage(int32_t RewindCounter) : RewindCounter(RewindCounter) {}

    const int32_t RewindCounter;  // rewinds already used in this level
};

}  // namespace CustomEventSystem
