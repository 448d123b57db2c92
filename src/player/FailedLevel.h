#pragma once

#include <cstdint>

// How often the player has failed one level.
class FailedLevel {
public:
    FailedLevel() = default;
    // The record's time is UTC now.
    explicit FailedLevel(int32_t levelNumber);
    FailedLevel(int32_t levelNumber, int32_t failCount);

    int32_t levelNumber = 0;
    int32_t failCount = 0;
    // UTC ticks when the record was made; a further failure does not move it.
    int64_t lastFailTicks = 0;

    template <class F>
    void JsonFields(F& f) {
        f.field("levelNumber", levelNumber);
        f.field("failCount", failCount);
        f.field("lastFailTicks", lastFailTicks);
    }
};
