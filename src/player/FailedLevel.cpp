/*
 * Stamps a fail record with TimeProvider's current UTC ticks; the one-argument form delegates with
 * zero failures.
 */
#include "player/FailedLevel.h"

#include "foundation/TimeProvider.h"

FailedLevel::FailedLevel(int32_t levelNumber) : FailedLevel(levelNumber, 0) {}

FailedLevel::FailedLevel(int32_t levelNumber, int32_t failCount)
    : levelNumber(levelNumber),
      failCount(failCount),
      lastFailTicks(TimeProvider::Current().UtcNow().Ticks()) {}
