/*
 * Wraps the wait and the action in one routine, so stopping the returned handle during the wait
 * cancels the action.
 */
#include "foundation/DelayedExecutor.h"

namespace Util {

CoroutineX DelayedExecutor::Invoke(std::function<void()> action, float delaySeconds) {
    CoroutineX handle(Delay(std::move(action), delaySeconds));
    handle.Start();
    return handle;
}

engine::Routine DelayedExecutor::Delay(std::function<void()> action, float delaySeconds) {
    co_await engine::WaitForSeconds(delaySeconds);
    // Calling an empty std::function would throw.
    if (action) action();
}

}  // namespace Util
