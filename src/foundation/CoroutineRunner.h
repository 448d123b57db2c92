#pragma once

#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/PersistentMonoSingleton.h"

namespace Util {

// Hosts the routines of plain objects: created on first use on an object named "CoroutineRunner"
// that survives scene changes.
class CoroutineRunner : public PersistentMonoSingleton<CoroutineRunner>,
                        public ISelfInstantiatingMonoSingleton {};

}  // namespace Util
