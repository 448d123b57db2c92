#pragma once

#include <cstdint>

// Kinds of marble overlay. A marble with n ice layers shows kind n + 1.
enum class SpecialBallEffectsTypes : int32_t {
    Pearl = 0,
    Sticky = 1,
    Ice1 = 2,
    Ice2 = 3,
    Ice3 = 4,
    Ice4 = 5
};
