/*
 * Samples gradient noise from a seeded permutation table. Each Noise call finds the lattice cell
 * around the point, hashes its corners through the table to gradients, and blends their values by
 * the faded position in the cell. Only the constructor writes the table.
 */
#include "engine/PerlinNoise.h"

#include <cmath>
#include <numeric>

#include "engine/Random.h"

namespace engine {

namespace {

// Maps 0, 0.5 and 1 to themselves with zero slope at both ends, so neighbouring cells join
// smoothly.
float Fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

// Takes t first, unlike Mathf::Lerp, and does not clamp it.
float Lerp(float t, float a, float b) {
    return a + t * (b - a);
}

float Grad(int hash, float x) {
    return (hash & 1) ? -x : x;
}

float Grad(int hash, float x, float y, float z) {
    // The low four bits pick a direction: 0 gives x + y, 1 gives -x + y.
    const int h = hash & 15;
    const float u = h < 8 ? x : y;
    const float v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
    return ((h & 1) ? -u : u) + ((h & 2) ? -v : v);
}

}  // namespace

PerlinNoise::PerlinNoise(uint64_t seed) {
    std::array<uint8_t, 256> perm{};
    std::iota(perm.begin(), perm.end(), 0);
    Random random(seed);
    for (int i = 255; i > 0; --i) {
        const int j = random.Range(0, i + 1);
        std::swap(perm[static_cast<size_t>(i)], perm[static_cast<size_t>(j)]);
    }
    // Stored twice so lookups need no wrapping: the largest index is 255 + 255 + 1 = 511.
    for (size_t i = 0; i < 512; ++i) p_[i] = perm[i & 255];
}

float PerlinNoise::Noise(float x) const {
    const float fx = std::floor(x);
    // The mask also wraps negative cells, -1 to 255, so the field repeats every 256 units.
    const int X = static_cast<int>(fx) & 255;
    x -= fx;
    const float u = Fade(x);
    // The blend peaks at 0.5 in mid-cell; doubling stretches it to -1..1.
    return Lerp(u, Grad(p_[static_cast<size_t>(X)], x), Grad(p_[static_cast<size_t>(X + 1)], x - 1)) * 2;
}

float PerlinNoise::Noise(float x, float y, float z) const {
    const float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    const int X = static_cast<int>(fx) & 255, Y = static_cast<int>(fy) & 255, Z = static_cast<int>(fz) & 255;
    x -= fx;
    y -= fy;
    z -= fz;
    const float u = Fade(x), v = Fade(y), w = Fade(z);
    auto P = [this](int i) { return static_cast<int>(p_[static_cast<size_t>(i)]); };
    const int A = P(X) + Y, AA = P(A) + Z, AB = P(A + 1) + Z;
    const int B = P(X + 1) + Y, BA = P(B) + Z, BB = P(B + 1) + Z;
    // Blends the eight corners along x, then y, then z.
    return Lerp(w,
                Lerp(v, Lerp(u, Grad(P(AA), x, y, z), Grad(P(BA), x - 1, y, z)),
                     Lerp(u, Grad(P(AB), x, y - 1, z), Grad(P(BB), x - 1, y - 1, z))),
                Lerp(v, Lerp(u, Grad(P(AA + 1), x, y, z - 1), Grad(P(BA + 1), x - 1, y, z - 1)),
                     Lerp(u, Grad(P(AB + 1), x, y - 1, z - 1), Grad(P(BB + 1), x - 1, y - 1, z - 1))));
}

}  // namespace engine
