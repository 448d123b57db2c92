#pragma once

namespace CustomEventSystem {

// The debug menu shows or hides the speed bar.
struct DebugDisplaySpeedBarMessage {
    explicit DebugDisplaySpeedBarMessage(bool shouldShow) : shouldShow(shouldShow) {}

    const bool shouldShow;
};

}  // namespace CustomEventSystem
