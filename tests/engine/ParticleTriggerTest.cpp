/*
 * Checks that a particle system handles positions and triggers alike whether its particles are
 * simulated in world space or in the object's local space. Each test runs once per space with
 * numbers chosen to describe the same motion in the world.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace {

using engine::ParticleSystem;

class ParticleTriggerTest : public testsupport::EngineTest {
protected:
    // No particles are emitted on their own, so only those a test puts in exist. The offset (2, 1)
    // and scale 2 make the two spaces differ.
    ParticleSystem* System(bool worldSpace) {
        auto* object = engine::GameObject::Create("Sparks");
        object->transform().SetPosition({2, 1, 0});
        object->transform().SetLocalScale({2, 2, 1});
        auto* system = object->AddComponent<ParticleSystem>();
        system->rateOverTime = 0;
        system->simulateInWorldSpace = worldSpace;
        system->startLifetime = {10, 10};
        return system;
    }
};

TEST_F(ParticleTriggerTest, ParticlesAreReadAndWrittenInTheirSimulationSpace) {
    for (bool world : {true, false}) {
        SCOPED_TRACE(world ? "world space" : "local space");
        ParticleSystem* system = System(world);
        const engine::Vector2 at = system->ToWorld({1, 0});
        // Local (1, 0) is doubled and shifted by (2, 1) to give (4, 1).
        EXPECT_FLOAT_EQ(at.x, world ? 1 : 4);
        EXPECT_FLOAT_EQ(at.y, world ? 0 : 1);
        const engine::Vector2 v = system->VectorToSimulationSpace({4, 0});
        // A vector ignores the object's position: only the scale counts, and 4 / 2 is 2.
        EXPECT_FLOAT_EQ(v.x, world ? 4 : 2);
    }
}

TEST_F(ParticleTriggerTest, AParticleReachingTheTriggerEndsThereAndIsReportedOnce) {
    for (bool world : {true, false}) {
        SCOPED_TRACE(world ? "world space" : "local space");
        ParticleSystem* system = System(world);
        auto* target = engine::GameObject::Create("Target");
        target->transform().SetPosition({6, 1, 0});
        int arrivals = 0;
        system->SetTrigger(target->handle(), 0.5f, [&arrivals] { ++arrivals; });
        // One particle heading for the target, one standing still far from it.
        const engine::Vector2 start = world ? engine::Vector2{2, 1} : engine::Vector2{0, 0};
        const float speed = world ? 4.0f : 2.0f;  // 4 world units a second either way
        std::vector<ParticleSystem::Particle> live(2);
        live[0].position = start;
        live[0].velocity = {speed, 0};
        live[0].lifetime = live[1].lifetime = 10;
        live[1].position = world ? engine::Vector2{2, -5} : engine::Vector2{0, -3};
        system->SetParticles(live);
        // Each step covers 0.4 world units. After 8 the particle is at x 5.2, still 0.8 from the
        // target; the ninth brings it to 5.6, within the radius of 0.5.
        for (int i = 0; i < 8; ++i) system->Simulate(0.1f);
        EXPECT_EQ(arrivals, 0);
        for (int i = 0; i < 4; ++i) system->Simulate(0.1f);
        EXPECT_EQ(arrivals, 1);
        // The arrived particle is gone; the still one remains.
        EXPECT_EQ(system->particleCount(), 1);
        // The callback refers to a counter local to this pass, while the system stays in the
        // world, so the trigger is removed before the pass ends.
        system->SetTrigger({}, 0, nullptr);
        system->Simulate(0.1f);
        EXPECT_EQ(arrivals, 1);
    }
}

}  // namespace
