/*
 * Maps a number to a colour by finding the two neighbouring keys around it and mixing them. The
 * search walks from the front, so the keys must be in ascending order.
 */
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace engine {

// Colour keys along 0..1, blended linearly between neighbours; outside the keys the end colour holds.
struct Gradient {
    std::vector<std::pair<float, Color>> keys;

    Color Evaluate(float t) const {
        if (keys.empty()) return Color(1, 1, 1, 1);
        if (t <= keys.front().first) return keys.front().second;
        for (size_t i = 1; i < keys.size(); ++i) {
            if (t > keys[i].first) continue;
            const auto& [t0, c0] = keys[i - 1];
            const auto& [t1, c1] = keys[i];
            // t lies above t0 here: keys at 0.2 and 0.6 with t at 0.3 give u = 0.25.
            const float u = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f;
            return Color(c0.r + (c1.r - c0.r) * u, c0.g + (c1.g - c0.g) * u, c0.b + (c1.b - c0.b) * u,
                         c0.a + (c1.a - c0.a) * u);
        }
        return keys.back().second;
    }
};

}  // namespace engine
