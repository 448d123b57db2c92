#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ShippedLevels.h"

namespace levelcheck {

// The play stage: each level played headless by an aiming bot over several seeds, reporting
// win rate and length. It needs the marble simulation (shooter, level controller), which the
// game does not have yet; until then the stage says so and judges nothing.
class PlayCheck {
public:
    struct Report {
        std::vector<std::string> lines;
        size_t failures = 0;  // clear-all or timed levels the bot never wins
    };
    static Report Run(const ShippedLevels& levels);
};

}  // namespace levelcheck
