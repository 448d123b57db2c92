#pragma once

#include <cstdint>

// Why the shop was opened, when it was opened for a reason; it picks what the shop shows first.
enum class ContextualType : int32_t {
    None = 0,
    // Opened for missing gold.
    Rewind = 1,
    // Opened from the lives popup.
    Lives = 2,
    // Opened for missing gold to buy in-level boosters, or pre-level ones.
    Boosters = 3,
    PLB = 4,
};
