#pragma once

// Frame pacing of the running game.
class FrameRate {
public:
    // Once at start-up: no vertical sync, a target of 200 frames a second, the UI repeat task.
    static void Set();
    // The phone build's native UI-repeat task; the desktop has no such task, so these do nothing.
    static void UIRun() {}
    static void UIPause() {}
    static void UIResume() {}

    static constexpr int kTargetFrameRate = 200;
};
