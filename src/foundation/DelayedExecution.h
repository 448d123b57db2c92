/*
 * Gives callers one shared place to run an action later; the handle returned by Invoke can stop it
 * during the wait.
 */
#pragma once

#include "foundation/DelayedExecutor.h"

namespace Util {

// The shared delayed executor.
class DelayedExecution {
public:
    static IDelayedExecutor& Instance();
    static CoroutineX Invoke(std::function<void()> action, float delaySeconds) {
        return Instance().Invoke(std::move(action), delaySeconds);
    }
};

}  // namespace Util
