#pragma once

#include <cstdint>

// A marble knocked loose from its chain. So far the class-wide count of those still rolling,
// which keeps a level from being won; the level set-up resets it.
class KDetachableBall {
public:
    static inline int32_t unchainedCntr = 0;
};
