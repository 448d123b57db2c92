/*
 * Writes each start-up step to the debug log before telling the listeners.
 */
#include "shell/startup/StartupTrace.h"

#include "shell/KDebug.h"

void StartupTrace::Step(const std::string& step) {
    KDebug::Log("Start-up: " + step);
    StepReached.Invoke(step);
}
