#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// A seeded pseudo-random generator whose sequence is the same on every machine, compiler and
// standard library: xoshiro256** seeded through splitmix64, with our own mappings to ranges
// (no std distributions, whose results differ between libraries).
//
// Two range styles, as game code expects them: integer ranges are [min, max) and a range with
// min == max gives min; float ranges are [min, max] and may return either end.
class Random {
public:
    // Seeded from the machine's entropy: a different sequence on every run. Once a global seed
    // is set, seeded from the global generator instead, so a seeded run repeats every draw.
    Random();
    explicit Random(uint64_t seed);
    // Seeded from a stable 64-bit FNV-1a hash of the text's bytes.
    static Random FromText(std::string_view seedText);
    static uint64_t HashText(std::string_view text);

    // The process-wide generator. Seeded once from the command line's --seed through
    // SetGlobalSeed, else from entropy. Main thread only.
    static Random& Global();
    static void SetGlobalSeed(uint64_t seed);

    uint64_t NextUInt64();
    uint32_t NextUInt32() { return static_cast<uint32_t>(NextUInt64() >> 32); }
    // A non-negative integer below 2147483647.
    int32_t Next() { return static_cast<int32_t>(Below(0x7FFFFFFFu)); }
    // [0, maxExclusive); 0 when maxExclusive <= 0.
    int32_t Next(int32_t maxExclusive) {
        return maxExclusive <= 0 ? 0 : static_cast<int32_t>(Below(static_cast<uint32_t>(maxExclusive)));
    }
    // [min, maxExclusive); min when the range is empty.
    int32_t Next(int32_t min, int32_t maxExclusive) {
        return min >= maxExclusive ? min : Range(min, maxExclusive);
    }

    // [min, max); min when min == max. With min > max the result lies in (max, min].
    int32_t Range(int32_t min, int32_t max);
    // [min, max], both ends included (either order).
    float Range(float min, float max);

    // [0, 1).
    double NextDouble() { return static_cast<double>(NextUInt64() >> 11) * 0x1.0p-53; }
    float NextFloat() { return static_cast<float>(NextUInt32() >> 8) * 0x1.0p-24f; }
    // [0, 1], both ends included.
    float Value() { return static_cast<float>(NextUInt32() >> 8) / 16777215.0f; }

    // An unbiased integer in [0, bound); 0 when bound is 0.
    uint32_t Below(uint32_t bound);

private:
    void Seed(uint64_t seed);
    uint64_t state_[4];
};

}  // namespace engine
