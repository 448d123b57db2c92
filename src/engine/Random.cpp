/*
 * Expands one 64-bit seed into four words of generator state and turns the 64-bit draws into
 * bounded integers and floats. Both ranges draw through NextUInt64, so changing how many draws a
 * method makes shifts whatever the same generator returns afterwards. Setting the global seed does
 * not touch generators that were already built.
 */
#include "engine/Random.h"

#include <chrono>
#include <random>

namespace engine {

namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

uint64_t EntropySeed() {
    std::random_device device;
    uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device();
    return seed ^ static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

bool& GlobalSeedSet() {
    static bool set = false;
    return set;
}

}  // namespace

Random::Random() {
    Seed(GlobalSeedSet() ? Global().NextUInt64() : EntropySeed());
}

Random::Random(uint64_t seed) {
    Seed(seed);
}

Random Random::FromText(std::string_view seedText) {
    return Random(HashText(seedText));
}

uint64_t Random::HashText(std::string_view text) {
    uint64_t hash = 0xCBF29CE484222325ull;
    // Bytes are read as unsigned; a signed char of 0x80 or more would sign-extend and alter the
    // high bits of the hash.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001B3ull;
    }
    return hash;
}

Random& Random::Global() {
    static Random global(EntropySeed());
    return global;
}

void Random::SetGlobalSeed(uint64_t seed) {
    Global().Seed(seed);
    GlobalSeedSet() = true;
}

void Random::Seed(uint64_t seed) {
    for (auto& word : state_) word = SplitMix64(seed);
}

uint64_t Random::NextUInt64() {
    const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

uint32_t Random::Below(uint32_t bound) {
    if (bound == 0) return 0;
    // Lemire's multiply-and-reject: unbiased, and the same on every platform.
    uint64_t m = static_cast<uint64_t>(NextUInt32()) * bound;
    auto low = static_cast<uint32_t>(m);
    if (low < bound) {
        // This equals 2^32 mod bound without 64-bit arithmetic. For bound 6 it is 4, so draws
        // whose low half is 0 to 3 are redrawn and each of the six results keeps equally many
        // draws.
        const uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = static_cast<uint64_t>(NextUInt32()) * bound;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

int32_t Random::Range(int32_t min, int32_t max) {
    if (min == max) return min;
    if (min < max) {
        // The difference is taken in 64 bits because it can exceed int32_t: the widest range gives
        // 4294967295, which still fits uint32_t.
        auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
        return static_cast<int32_t>(static_cast<int64_t>(min) + Below(span));
    }
    // Counts down from min, so Range(5, 2) has span 3 and yields 5, 4 or 3.
    auto span = static_cast<uint32_t>(static_cast<int64_t>(min) - max);
    return static_cast<int32_t>(static_cast<int64_t>(min) - Below(span));
}

float Random::Range(float min, float max) {
    float r = min + (max - min) * Value();
    float lo = min < max ? min : max;
    float hi = min < max ? max : min;
    // Rounding can carry the sum slightly past an end, hence the clamp.
    return r < lo ? lo : (r > hi ? hi : r);
}

}  // namespace engine
