#pragma once

#include <cstdint>

namespace CustomEventSystem {

// The colour chase reports its streak to the level-play popup.
struct ColorChaseStreakMessage {
    explicit ColorChaseStreakMessage(int32_t WinStreak) : WinStreak(WinStreak) {}

    const int32_t WinStreak;
};

}  // namespace CustomEventSystem
