/*
 * Creates the one executor on the first call and returns it from then on.
 */
#include "foundation/DelayedExecution.h"

namespace Util {

IDelayedExecutor& DelayedExecution::Instance() {
    static DelayedExecutor executor;
    return executor;
}

}  // namespace Util
