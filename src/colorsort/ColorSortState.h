#pragma once

#include <cstdint>

namespace ColorSort {

// How a colour-sort game ended.
enum class ColorSortState : int32_t {
    Win = 0,
    NoMoves = 1,
};

}  // namespace ColorSort
