/*
 * Checks the noise generator over a grid of sample points and a particle system that is filled by
 * hand and read back. The noise is compared between two generators of one seed and a third of
 * another, while the particle test uses the engine fixture to create a live game object.
 */
#include "engine/PerlinNoise.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace {

TEST(PerlinNoiseTest, ZeroOnTheLatticeSmoothBetweenAndTheSameForOneSeed) {
    const engine::PerlinNoise a(7), b(7), c(8);
    float largest = 0;
    bool seedsDiffer = false;
    for (int i = -20; i <= 20; ++i) {
        const float x = static_cast<float>(i);
        EXPECT_FLOAT_EQ(a.Noise(x), 0) << x;
        EXPECT_FLOAT_EQ(a.Noise(x, x * 2, -x), 0) << x;
        for (float f : {0.13f, 0.5f, 0.77f}) {
            // For x = 2 and f = 0.5 this samples (2.5, 0.6, 1.2), off the lattice, so the value is
            // free to leave zero.
            const float v = a.Noise(x + f, 0.3f * x, 1.7f - f);
            EXPECT_EQ(v, b.Noise(x + f, 0.3f * x, 1.7f - f));
            EXPECT_LE(std::fabs(v), 1.05f);
            EXPECT_LE(std::fabs(a.Noise(x + f)), 1.05f);
            largest = std::max(largest, std::fabs(v));
            seedsDiffer |= v != c.Noise(x + f, 0.3f * x, 1.7f - f);
            // Continuous: a tiny step moves the value a tiny bit.
            EXPECT_NEAR(a.Noise(x + f + 1e-4f, 0.3f * x, 1.7f - f), v, 1e-2f);
        }
    }
    EXPECT_GT(largest, 0.1f);
    EXPECT_TRUE(seedsDiffer);
}

class ParticleWritingTest : public testsupport::EngineTest {};

TEST_F(ParticleWritingTest, ParticlesAreWrittenOneByOneUpToTheMaximum) {
    auto* system = engine::GameObject::Create("Bolt")->AddComponent<engine::ParticleSystem>();
    system->maxParticles = 3;
    // With no emission over time, the count read back comes from SetParticles alone.
    system->rateOverTime = 0;
    std::vector<engine::ParticleSystem::Particle> points(5);
    for (size_t i = 0; i < points.size(); ++i) points[i].position = {static_cast<float>(i), 1};
    points[1].color = {1, 0, 0, 0.5f};
    system->SetParticles(points);
    std::vector<engine::ParticleSystem::Particle> read;
    // Five go in and the first three stay in order, so index 2 still has x = 2.
    EXPECT_EQ(system->GetParticles(read), 3);
    EXPECT_EQ(read[2].position.x, 2);
    EXPECT_EQ(read[1].color.a, 0.5f);
}

}  // namespace
