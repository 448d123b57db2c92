#pragma once

#include <cstdint>
#include <utility>

#include "engine/Random.h"

// Draws with a generator the caller owns, so a seeded generator replays exactly.
class KRandomExtensions {
public:
    // (maximum - minimum) * a draw in [0, 1) + minimum.
    static float GetRandomNumber(engine::Random& generator, float minimum, float maximum) {
        return static_cast<float>(static_cast<double>(maximum - minimum) * generator.NextDouble() + minimum);
    }

    // Fisher-Yates in place: for n from the length down to 2, swap n - 1 with a draw in [0, n).
    template <class List>
    static void Shuffle(engine::Random& generator, List& array) {
        using std::swap;
        for (auto n = static_cast<int32_t>(array.size()); n > 1; --n) {
            int32_t k = generator.Next(n);
            swap(array[static_cast<size_t>(n - 1)], array[static_cast<size_t>(k)]);
        }
    }
};
