#pragma once

#include <cstdint>

namespace engine {

// Frame timing of the running world, read the way the game's components read it.
class Time {
public:
    // Scaled length of this frame; inside FixedUpdate, the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    // Frames longer than this are cut to it, so a stall does not run hundreds of fixed steps.
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

    static float time();
    static double timeAsDouble();
    static float fixedTime();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    // 0 during the first frame.
    static int frameCount();
    static uint64_t fixedStepCount();
    static bool inFixedTimeStep();

    struct State {
        double delta = 0, unscaledDelta = 0;
        double fixedDelta = 0.02;
        double scale = 1;
        double maximumDelta = 1.0 / 3.0;
        double time = 0, fixedTime = 0, unscaledTime = 0, realtime = 0;
        int frame = 0;
        uint64_t fixedSteps = 0;
        bool inFixed = false;
        bool inFrame = false;  // inside App::RunFrame
    };
    static State& state();
};

}  // namespace engine
