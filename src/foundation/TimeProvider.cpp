#include "foundation/TimeProvider.h"

#include "engine/Time.h"

float TimeProvider::SecondsSinceStartup() const { return engine::Time::realtimeSinceStartup(); }
