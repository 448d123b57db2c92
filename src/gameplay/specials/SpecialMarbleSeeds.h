#pragma once

#include <cstdint>

// The special kinds' generators, each made once per process. A seeded run sets them all from
// its seed, so that a second run in the same process with the same seed replays the first.
struct SpecialMarbleSeeds {
    static void Reseed(uint64_t seed);
};
