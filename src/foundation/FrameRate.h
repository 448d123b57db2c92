#pragma once

// Frame pacing of the running game.
class FrameRate {
public:
    // Once at start-up: no vertical sync, a target of 200 frames a second, the UI repeat task.
    static void Set();
    // The phone build's native UI-repeat task. The desktop has no such task: only its state is
    // kept, so the focus handling can be followed.
    static void UIRun() { uiPaused_ = false; }
    static void UIPause() { uiPaused_ = true; }
    static void UIResume() { uiPaused_ = false; }
    static bool UIPaused() { return uiPaused_; }

    static constexpr int kTargetFrameRate = 200;

private:
    static inline bool uiPaused_ = false;
};
