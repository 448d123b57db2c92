#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "foundation/CoroutineX.h"
#include "foundation/IDelayedExecutor.h"
#include "foundation/ITimeProvider.h"

namespace Util {

// Runs an action at most once per cooldown: at once when idle; calls during a cooldown collapse
// into one run at its end. The cooldown is real time from the end of the previous run; the
// deferred run waits on the scaled game clock. Destroying the object cancels a pending run.
class ThrottledAction {
public:
    // A missing clock is a TimeProvider, a missing executor a DelayedExecutor.
    ThrottledAction(std::function<void()> action, float cooldownSeconds,
                    std::shared_ptr<ITimeProvider> timeProvider = nullptr,
                    std::shared_ptr<IDelayedExecutor> delayedExecutor = nullptr);
    ~ThrottledAction();
    ThrottledAction(const ThrottledAction&) = delete;
    ThrottledAction& operator=(const ThrottledAction&) = delete;

    // Run now, defer to the end of the cooldown, or drop when a deferred run is already pending.
    void Invoke();
    // Runs the action now and starts a new cooldown.
    void InvokeNow();

private:
    bool Pending() const;

    const std::function<void()> _action;
    const float _cooldownSeconds;
    const std::shared_ptr<ITimeProvider> _timeProvider;
    const std::shared_ptr<IDelayedExecutor> _delayedExecutor;
    float _cooldownEndsAtSecondsSinceStartup = 0;
    std::optional<CoroutineX> _scheduledInvocation;
};

}  // namespace Util
