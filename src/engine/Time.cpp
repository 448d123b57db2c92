/*
 * Reads and sets the one timing state that state() holds. Values are kept as doubles and mostly
 * handed out as floats; while inFixed is set, deltaTime, time and timeAsDouble give the fixed-step
 * values instead of the frame's.
 */
#include "engine/Time.h"

namespace engine {

Time::State& Time::state() {
    static State s;
    return s;
}

float Time::deltaTime() { return static_cast<float>(state().inFixed ? state().fixedDelta : state().delta); }
float Time::unscaledDeltaTime() { return static_cast<float>(state().unscaledDelta); }
float Time::fixedDeltaTime() { return static_cast<float>(state().fixedDelta); }
void Time::SetFixedDeltaTime(float seconds) {
    // Zero, negative and NaN values are ignored and the old step stays.
    if (seconds > 0) state().fixedDelta = seconds;
}
float Time::timeScale() { return static_cast<float>(state().scale); }
void Time::SetTimeScale(float scale) { state().scale = scale < 0 ? 0 : scale; }
float Time::maximumDeltaTime() { return static_cast<float>(state().maximumDelta); }
void Time::SetMaximumDeltaTime(float seconds) {
    if (seconds > 0) state().maximumDelta = seconds;
}
float Time::time() { return static_cast<float>(state().inFixed ? state().fixedTime : state().time); }
// Worth using in long sessions: past 262,144 seconds neighbouring floats are 0.03125 apart, more
// than the default 0.02 step.
double Time::timeAsDouble() { return state().inFixed ? state().fixedTime : state().time; }
float Time::fixedTime() { return static_cast<float>(state().fixedTime); }
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(state().realtime); }
double Time::realtimeSinceStartupAsDouble() { return state().realtime; }
int Time::frameCount() { return state().frame; }
uint64_t Time::fixedStepCount() { return state().fixedSteps; }
bool Time::inFixedTimeStep() { return state().inFixed; }

}  // namespace engine
