#pragma once

#include <string>

#include "player/ListenerList.h"

// The steps of the start-up as the loaders reach them, in the debug log and to listeners (the
// developer tools, tests).
class StartupTrace {
public:
    static void Step(const std::string& step);
    static inline ListenerList<const std::string&> StepReached;
};
