#pragma once

#include "foundation/IDelayedExecutor.h"

namespace Util {

// Waits on the scaled clock (so a time scale of 0 holds the action back), then runs the action.
class DelayedExecutor : public IDelayedExecutor {
public:
    CoroutineX Invoke(std::function<void()> action, float delaySeconds) override;

private:
    static engine::Routine Delay(std::function<void()> action, float delaySeconds);
};

}  // namespace Util
