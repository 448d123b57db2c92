#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Classic gradient noise (the reference algorithm) in one and three dimensions, in about -1..1,
// 0 at every whole-number point. The permutation is shuffled from a seeded generator, so a seed
// gives the same field every run.
class PerlinNoise {
public:
    explicit PerlinNoise(uint64_t seed = 0);

    float Noise(float x) const;
    float Noise(float x, float y, float z) const;

private:
    std::array<uint8_t, 512> p_{};
};

}  // namespace engine
