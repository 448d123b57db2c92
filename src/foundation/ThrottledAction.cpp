/*
 * Lets an action run and then holds further calls back: Invoke compares the clock with the stored
 * cooldown end and either goes straight to InvokeNow or hands it to the executor, keeping the
 * returned handle so that later calls and the destructor can find the waiting run.
 */
#include "foundation/ThrottledAction.h"

#include "foundation/DelayedExecutor.h"
#include "foundation/TimeProvider.h"

namespace Util {

ThrottledAction::ThrottledAction(std::function<void()> action, float cooldownSeconds,
                                 std::shared_ptr<ITimeProvider> timeProvider,
                                 std::shared_ptr<IDelayedExecutor> delayedExecutor)
    : _action(std::move(action)),
      _cooldownSeconds(cooldownSeconds),
      _timeProvider(timeProvider ? std::move(timeProvider) : std::make_shared<TimeProvider>()),
      _delayedExecutor(delayedExecutor ? std::move(delayedExecutor) : std::make_shared<DelayedExecutor>()) {}

ThrottledAction::~ThrottledAction() {
    // The deferred run points back at this object.
    if (_scheduledInvocation) _scheduledInvocation->Stop();
}

bool ThrottledAction::Pending() const {
    // A deferred run stopped from outside (its host went away) no longer absorbs calls.
    return _scheduledInvocation && _scheduledInvocation->IsRunning();
}

void ThrottledAction::Invoke() {
    if (Pending()) return;
    float remaining = _cooldownEndsAtSecondsSinceStartup - _timeProvider->SecondsSinceStartup();
    if (remaining <= 0) {
        InvokeNow();
        return;
    }
    _scheduledInvocation = _delayedExecutor->Invoke([this] { InvokeNow(); }, remaining);
}

void ThrottledAction::InvokeNow() {
    if (_action) _action();
    _scheduledInvocation.reset();
    // The clock is read again after the action, so the action's own duration is not counted:
    // started at 10, taking 2 with a cooldown of 5, it ends at 17, and an Invoke at 14 waits 3.
    _cooldownEndsAtSecondsSinceStartup = _timeProvider->SecondsSinceStartup() + _cooldownSeconds;
}

}  // namespace Util
