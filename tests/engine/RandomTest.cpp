/*
 * Pins the random generator's exact output for fixed seeds, then checks the bounds of its ranges
 * and the replay of whole runs from a global seed. Each sequence check starts from a newly seeded
 * generator, because a draw moves the state on and the expected values hold only from the first
 * draw. The global test relies on the order of calls: setting the seed again starts both the
 * shared generator and the unseeded ones over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Random.h"

using engine::Random;

// Golden values come from a separate reference of xoshiro256** seeded through splitmix64
// (checked against the published vectors of both); they pin the sequence on every machine.
TEST(Random, GoldenSequences) {
    struct Case {
        uint64_t seed;
        std::vector<uint64_t> raw;
        std::vector<int32_t> range0to100;
    };
    const Case cases[] = {
        {42,
         {0x15780b2e0c2ec716ull, 0x6104d9866d113a7eull, 0xae17533239e499a1ull, 0xecb8ad4703b360a1ull},
         {8, 37, 68, 92, 99, 76, 71, 85}},
        {12345,
         {0xbe6a36374160d49bull, 0x214aaa0637a688c6ull, 0xf69d16de9954d388ull, 0x0c60048c4e96e033ull},
         {74, 13, 96, 4, 55, 1, 15, 29}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        Random raw(c.seed);
        for (uint64_t expected : c.raw) EXPECT_EQ(raw.NextUInt64(), expected);
        // A second generator of the same seed, since the raw draws have already moved the first
        // one on.
        Random ranged(c.seed);
        for (int32_t expected : c.range0to100) EXPECT_EQ(ranged.Range(0, 100), expected);
    }

    EXPECT_EQ(Random::HashText(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(Random::HashText("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(Random::HashText("foobar"), 0x85944171f73967e8ull);
    EXPECT_EQ(Random::HashText("level-12"), 0xdb36436518ef1313ull);
    Random text = Random::FromText("level-12");
    for (int32_t expected : {-4, 4, -4, -1, -1, 0, -4, -5}) EXPECT_EQ(text.Range(-5, 5), expected);

    Random floats(42);
    // Seed 42 as in the first case: its first raw value over 2^64 is about 0.0839, which also fits
    // the 8 that Range(0, 100) gives first.
    EXPECT_FLOAT_EQ(floats.NextFloat(), 0.08386296033859253f);
    EXPECT_FLOAT_EQ(floats.NextFloat(), 0.37898021936416626f);
}

TEST(Random, RangeEnds) {
    Random r(7);
    // An empty range returns its end, and a zero or negative bound gives 0.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Next(3, 3), 3);
    EXPECT_EQ(r.Next(0), 0);
    EXPECT_EQ(r.Next(-4), 0);
    EXPECT_EQ(r.Range(7.5f, 7.5f), 7.5f);

    // The upper end is left out, so 2 is the largest value Range(-3, 3) can give; both ends must
    // turn up within the 2000 draws.
    bool sawMin = false, sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        int32_t v = r.Range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        sawMin |= v == -3;
        sawTop |= v == 2;
        EXPECT_EQ(r.Range(0, 1), 0);
        // With reversed ends the first argument is still the one included: the results run from 1
        // to 10.
        int32_t reversed = r.Range(10, 0);
        ASSERT_GT(reversed, 0);
        ASSERT_LE(reversed, 10);
        float f = r.Range(-1.0f, 2.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 2.0f);
        double d = r.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        ASSERT_GE(r.Next(), 0);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawTop);
    // The widest range neither overflows nor leaves its bounds.
    for (int i = 0; i < 100; ++i) EXPECT_NE(r.Range(INT32_MIN, INT32_MAX), INT32_MAX);
}

TEST(Random, GlobalSeedReplays) {
    Random::SetGlobalSeed(99);
    std::vector<uint32_t> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::Global().NextUInt32());
    Random::SetGlobalSeed(99);
    Random same(99);
    for (uint32_t v : first) {
        EXPECT_EQ(Random::Global().NextUInt32(), v);
        EXPECT_EQ(same.NextUInt32(), v);
    }
    // Generators made without a seed differ from each other, and in a seeded run they repeat
    // with the run.
    EXPECT_NE(Random().NextUInt64(), Random().NextUInt64());
    // Unseeded generators depend on how many were made since the global seed was set, so a and b
    // have to be drawn in the same order in both runs.
    Random::SetGlobalSeed(5);
    const uint64_t a = Random().NextUInt64(), b = Random().NextUInt64();
    Random::SetGlobalSeed(5);
    EXPECT_EQ(Random().NextUInt64(), a);
    EXPECT_EQ(Random().NextUInt64(), b);
}
