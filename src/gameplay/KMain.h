#pragma once

#include <cstdint>

#include "engine/Component.h"

// The level controller.
class KMain : public engine::Component {
public:
    // A marble's length in path points: its diameter over the point spacing, worked out once.
    static int32_t GetBallSizeInPath();

    static int32_t ballSizeInPath;
};
