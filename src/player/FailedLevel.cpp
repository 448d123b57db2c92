#include "player/FailedLevel.h"

#include "engine/DateTime.h"

FailedLevel::FailedLevel(int32_t levelNumber) : FailedLevel(levelNumber, 0) {}

FailedLevel::FailedLevel(int32_t levelNumber, int32_t failCount)
    : levelNumber(levelNumber), failCount(failCount), lastFailTicks(engine::DateTime::UtcNow().Ticks()) {}
