#pragma once

#include <cstdint>

namespace CustomEventSystem {

// The level-failed popup is shown.
struct LevelFailedMessage {
    LevelFailedMessage(int32_t score, int32_t stars, bool isMasterLevel)
        : score(score), stars(stars), isMasterLevel(isMasterLevel) {}

    const int32_t score;  // score reached
    const int32_t stars;  // stars collected
    const bool isMasterLevel;
};

}  // namespace CustomEventSystem
