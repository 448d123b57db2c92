// The mine and skull explosions as the level scene shows them.
#include "gameplay/specials/KMineBallFX.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "gameplay/KCameraShaker.h"
#include "gameplay/KRechainer.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/specials/KMine.h"
#include "gameplay/specials/KSkull.h"
#include "gameplay/specials/SpecialLooks.h"
#include "support/SpecialMarbleFixture.h"

namespace {

using T = KBallType;

// Builds the parts of the level scene that an explosion touches: the texture resources and a
// camera whose animator plays the shake.
class KMineBallFXTest : public testsupport::SpecialMarbleTest {
protected:
    KMineBallFXTest() {
        SpecialLooks::Register();
        KTextureResources* resources = KTextureResources::Instance();
        // An instance that already exists is reused, so a second one is not created beside it.
        if (!resources) resources = engine::GameObject::Create("KTextureResources")->AddComponent<KTextureResources>();
        SpecialLooks::Assign(*resources);
        auto* camera = engine::GameObject::Create("Main Camera");
        cameraAnimator = camera->AddComponent<engine::Animator>();
        cameraAnimator->LoadController("CameraShaker");
        auto* shaker = camera->AddComponent<KCameraShaker>();
        shaker->animator = cameraAnimator->handle<engine::Animator>();
        // The camera is wired up by hand in two steps: the shaker gets its animator, and the
        // resources get the shaker.
        resources->cameraShaker = shaker->handle<KCameraShaker>();
        Frames(1, 0.02);
        // The flag is static and may still be set by an earlier test. It is cleared last, after
        // the set-up frame, so that a true value later comes from the test itself.
        KRechainer::isSomethingDestroyed = false;
    }

    engine::Animator* cameraAnimator = nullptr;
};

TEST_F(KMineBallFXTest, TheMineExplosionShakesTheCameraAndAsksForTheRebuild) {
    Chains({{T::red, T::mine_ball, T::blue}});
    // Ball(0, 1) is the second marble of the first chain, here the mine between red and blue.
    KMine::DoMineExplosion(*Ball(0, 1));
    auto effects = engine::World::Current().FindObjectsOfType<KMineBallFX>();
    ASSERT_EQ(effects.size(), 1u);
    Frames(10, 0.02);
    EXPECT_TRUE(KRechainer::isSomethingDestroyed);
    EXPECT_EQ(cameraAnimator->GetCurrentAnimatorStateInfo(0).name, "CameraShaker_low");
    // The effect goes once its sparks have played.
    Frames(100, 0.02);
    EXPECT_TRUE(engine::World::Current().FindObjectsOfType<KMineBallFX>().empty());
}

TEST_F(KMineBallFXTest, TheDelayedDestructionWaitsForItsDelay) {
    auto* fx = engine::GameObject::Create("fx")->AddComponent<KMineBallFX>();
    Frames(1, 0.02);
    fx->DelayDestrucion();
    Frames(5, 0.02);
    EXPECT_FALSE(KRechainer::isSomethingDestroyed);
    Frames(10, 0.02);
    EXPECT_TRUE(KRechainer::isSomethingDestroyed);
}

TEST_F(KMineBallFXTest, TheSkullExplosionShows) {
    Chains({{T::red, T::skull_ball, T::blue}});
    // Other particle systems may already be in the scene, so the test compares the count before
    // and after and does not expect a fixed number.
    const size_t before = engine::World::Current().FindObjectsOfType<engine::ParticleSystem>().size();
    KSkull::InstantiateFX(*Ball(0, 1));
    EXPECT_GT(engine::World::Current().FindObjectsOfType<engine::ParticleSystem>().size(), before);
}

}  // namespace
