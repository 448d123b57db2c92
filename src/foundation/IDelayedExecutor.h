#pragma once

#include <functional>

#include "foundation/CoroutineX.h"

namespace Util {

// Runs an action after a delay on the game's scaled clock.
class IDelayedExecutor {
public:
    virtual ~IDelayedExecutor() = default;
    // The returned handle carries the delay; stopping it cancels the action.
    virtual CoroutineX Invoke(std::function<void()> action, float delaySeconds) = 0;
};

}  // namespace Util
