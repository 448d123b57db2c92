#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/Material.h"

namespace ColorSort {

// The liquid set-up for one capacity: the material a bottle copies for its liquid ("_Color1"
// to "_Color<amount>", "_FillAmount"). `fillPerCurve` is authored data the game does not read.
struct BottleAmountMask {
    int32_t amount = 0;
    engine::MaterialPtr material;
    std::vector<std::pair<float, float>> fillPerCurve;
};

}  // namespace ColorSort
