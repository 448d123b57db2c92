// Fireflies and the throwing holes on the real chain code.
#include "gameplay/specials/KFirefly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KLevelTimer.h"
#include "gameplay/KPathHole.h"
#include "gameplay/KRechainer.h"
#include "gameplay/LevelStatsForQuest.h"
#include "gameplay/specials/KFlyingProjectile.h"
#include "gameplay/specials/KHazardHole.h"
#include "support/SpecialMarbleFixture.h"

namespace {

using T = KBallType;
using Kinds = std::vector<std::vector<T>>;

// Level set-up shared by the firefly tests and, through KHazardHoleTest, by the hole tests. The
// constructor's order matters: the seed and the level value come first, then one controller frame,
// then the timer.
class KFireflyTest : public testsupport::SpecialMarbleTest {
protected:
    KFireflyTest() {
        // A fixed seed makes the random targets and wander of a run repeatable.
        Reseed(5);
        main->currentLevel.fireflyAverageShow = 5;
        // The controller's first frame (its set-up) before the statistics are read.
        Frames(1, 0.02);
        main->TimerInstance();
    }

    // Sets the flag as well as the graphic, so the marble counts as a carrier both for the chain
    // code and for tests that read fireflySprite. Returning the same marble lets the call wrap a
    // lookup.
    KBall* WithFirefly(KBall* ball) {
        ball->IsSpecialEffectAttached = true;
        KFirefly::AttachGraphic(*ball);
        return ball;
    }

    // A projectile of kind P at `at`, chasing `target`.
    template <class P>
    P* Launch(KBall* target, engine::Vector3 at) {
        // Position and target are both set before any frame runs, so the projectile never takes a
        // step without them.
        auto* object = engine::GameObject::Create("projectile");
        object->transform().SetPosition(at);
        auto* projectile = object->AddComponent<P>();
        projectile->SetTarget(target);
        return projectile;
    }

    // Asks the world afresh on each call, so it finds fireflies released by the chain code as well
    // as those made by Launch.
    static std::vector<KFlyingFirefly*> Flying() {
        return engine::World::Current().FindObjectsOfType<KFlyingFirefly>();
    }
};

TEST_F(KFireflyTest, AFireflyBurstsItsTargetWithTheTouchingMarblesOfItsColour) {
    Chains({{T::green, T::red, T::red, T::blue, T::yellow}});
    // Index 2 is the second red. Its touching red at index 1 goes with it, which gives the sum of
    // 2 below and leaves green on one side of the hole and blue, yellow on the other.
    KBall* middle = Ball(0, 2);
    Launch<KFlyingFirefly>(middle, {middle->transform().position().x, 2.5f, 0});
    // Flight alone, without the rebuild that scores and clears the sums.
    for (int i = 0; i < 60 && KRechainer::sums[KRechainer::SPECIAL] == 0; ++i) Frames(1, 0.02);
    EXPECT_EQ(KRechainer::sums[KRechainer::SPECIAL], 2);
    Step();
    EXPECT_EQ(ChainTypes(path), (Kinds{{T::green}, {T::blue, T::yellow}}));
}

TEST_F(KFireflyTest, IceAndGumWearOffAndLetTheWalkPass) {
    Chains({{T::red, T::red, T::red, T::red, T::blue}});
    // Marbles by index: 0 plain, 1 frozen twice, 2 the target, 3 gummy, 4 blue. The burst at 2
    // spreads past the frozen 1 to reach 0, so 0 and 2 go, while 1 and 3 stay and only lose a
    // layer each.
    Ball(0, 1)->frozen = 2;
    Ball(0, 1)->SetFrozenSprite();
    Ball(0, 3)->gummy = true;
    KBall* target = Ball(0, 2);
    Launch<KFlyingFirefly>(target, {target->transform().position().x, 2.5f, 0});
    Play(1.0f);
    // The frozen red lost a layer, the gummy red its gum; the plain reds on either side burst.
    EXPECT_EQ(ChainTypes(path), (Kinds{{T::red}, {T::red, T::blue}}));
    EXPECT_EQ(Ball(0, 0)->frozen, 1);
    EXPECT_FALSE(Ball(1, 0)->gummy);
}

TEST_F(KFireflyTest, TheFireflyWandersInsideItsMarbleAndPulses) {
    Chains({{T::red}});
    KBall* ball = WithFirefly(Ball(0, 0));
    auto* firefly = ball->fireflySprite->GetComponent<KFirefly>();
    ASSERT_NE(firefly, nullptr);
    engine::GameObject* graphic = firefly->fireflyGraphic.get();
    ASSERT_NE(graphic, nullptr);
    // Starting values outside the expected range, so the first sample replaces both.
    float lowest = 10, highest = 0;
    for (int i = 0; i < 600; ++i) {
        Frames(1, 0.02);
        const engine::Vector3 at = graphic->transform().localPosition();
        // The local position is measured from the parent's origin, so its length is how far the
        // graphic has strayed from the centre.
        EXPECT_LE(std::sqrt(at.x * at.x + at.y * at.y), KFirefly::R) << "step " << i;
        lowest = std::min(lowest, firefly->currentScale);
        highest = std::max(highest, firefly->currentScale);
    }
    EXPECT_GT(highest, KFirefly::scaleMin) << "it grows";
    // The pulse may overshoot scaleMax slightly; the test allows 2 percent.
    EXPECT_LT(highest, KFirefly::scaleMax * 1.02f);
    EXPECT_GT(lowest, 0.99f);
    // R_minus_r is a stored difference, so it must still match after r has had 600 steps in which
    // to change.
    EXPECT_NEAR(firefly->R_minus_r, KFirefly::R - firefly->r, 1e-5f);
}

TEST_F(KFireflyTest, AnyDestructionOfItsMarbleReleasesTheFireflyAndCountsIt) {
    Chains({{T::blue, T::yellow, T::blue, T::green, T::green}});
    KBall* carrier = WithFirefly(Ball(0, 1));
    ASSERT_NE(carrier->fireflySprite.get(), nullptr);
    // Marks the carrier and reports the destruction by hand, with no firefly or colour match
    // involved; the following Step then has to release the firefly.
    carrier->IsForDestroying = true;
    KRechainer::SomethingDestroyed(0, 1, 0, carrier->transform().position());
    Step();
    ASSERT_EQ(Flying().size(), 1u);
    // The carrier may already be back in the pool or still dissolving, so either state is accepted
    // as long as a marble outside the pool has lost its sprite.
    EXPECT_TRUE(carrier->InPool || !carrier->fireflySprite);
    const auto& destroyed = main->stats->allDestroyedBalls;
    EXPECT_EQ(std::count(destroyed.begin(), destroyed.end(), T::firefly_ball), 1);
    Play(2.0f);
    // It flew to one of the plain marbles left and burst it with its colour's touching marbles.
    size_t left = 0;
    for (const auto& chain : ChainTypes(path)) left += chain.size();
    // Four plain marbles remain after the carrier. A hit on a green takes both greens and leaves
    // 2, a hit on a blue takes at least one; the target is random, so only the upper bound is
    // fixed.
    EXPECT_LT(left, 4u);
}

TEST_F(KFireflyTest, AFireflyWhoseTargetBurstsFirstChasesAnotherPlainMarble) {
    Chains({{T::blue, T::green, T::yellow}});
    KBall* gone = Ball(0, 0);
    // Held by handle, because the projectile can be destroyed during the frames below and a raw
    // pointer would then dangle.
    engine::Handle<KFlyingFirefly> firefly = Launch<KFlyingFirefly>(gone, {0, 3.5f, 0})->handle<KFlyingFirefly>();
    KBallPool::InstancePath()->ReturnToBallPool(gone);
    // Until the marble has dissolved and is parked at the dead-marble place, then a step more.
    for (int i = 0; i < 60 && gone->IsOnPath(); ++i) Frames(1, 0.02);
    Frames(1, 0.02);
    ASSERT_NE(firefly.get(), nullptr) << "still on its way";
    KBall* now = firefly->Target();
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, gone);
    EXPECT_TRUE(now->IsOnPath());
}

TEST_F(KFireflyTest, ProjectilesPickOnlyBarePlainMarbles) {
    // Each marble but the last is ruled out for a different reason: ice, gum, not a plain colour,
    // a firefly on board, a power-up. Purple at index 5 is the one valid target.
    Chains({{T::red, T::blue, T::mine_ball, T::yellow, T::green, T::purple}});
    Ball(0, 0)->frozen = 1;
    Ball(0, 1)->gummy = true;
    WithFirefly(Ball(0, 3));
    Ball(0, 4)->isPowerUpAttached = true;
    // The pick is random, so one correct answer would prove little; forty in a row show that the
    // others are left out.
    for (int i = 0; i < 40; ++i) {
        const KFlyingProjectile::Pick pick = KFlyingProjectile::PickTarget();
        EXPECT_TRUE(pick.pathHasChain);
        ASSERT_NE(pick.ball, nullptr);
        EXPECT_EQ(pick.ball->Type(), T::purple);
    }
    // With no such marble left, nothing is released.
    Ball(0, 5)->frozen = 1;
    KFirefly::DestroyRandomBall({0, 0, 0});
    EXPECT_TRUE(Flying().empty());
}

// ---- Holes -----------------------------------------------------------------------------------

class KHazardHoleTest : public KFireflyTest {
protected:
    // Adds the throwing component alone, without the KPathHole template, so a test can drive its
    // FixedUpdate directly.
    template <class H>
    H* Hole() {
        auto* object = engine::GameObject::Create("PathHole");
        object->transform().SetPosition({5, 2, 0});
        return object->AddComponent<H>();
    }
    template <class P>
    static size_t Count() {
        return engine::World::Current().FindObjectsOfType<P>().size();
    }
};

TEST_F(KHazardHoleTest, SnowAddsItsLayersUpToFour) {
    Chains({{T::blue, T::red, T::green}});
    KBall* target = Ball(0, 1);
    // Two layers plus the snowball's three would make 5; the cap holds the result at 4.
    // SetFrozenSprite is not called here, so the test itself draws no ice.
    target->frozen = 2;
    auto* snow = Launch<KFlyingSnow>(target, {target->transform().position().x, 2, 0});
    snow->levelToAdd = 3;
    engine::Handle<KFlyingSnow> flying = snow->handle<KFlyingSnow>();
    Frames(30, 0.02);
    EXPECT_EQ(flying.get(), nullptr) << "the snowball is gone after its hit";
    EXPECT_EQ(target->frozen, 4);
    EXPECT_TRUE(target->ice.has_value());
}

TEST_F(KHazardHoleTest, GumMakesItsTargetGummy) {
    Chains({{T::blue, T::red, T::green}});
    KBall* target = Ball(0, 2);
    engine::Handle<KFlyingGummy> gum =
        Launch<KFlyingGummy>(target, {target->transform().position().x, -2, 0})->handle<KFlyingGummy>();
    Frames(30, 0.02);
    EXPECT_EQ(gum.get(), nullptr) << "the gum is gone after its hit";
    EXPECT_TRUE(target->gummy);
    EXPECT_TRUE(target->gummyPart.has_value()) << "the sticky overlay follows the burst of gum";
}

TEST_F(KHazardHoleTest, AThrowDueInARewindOrTheSpeedUpWaitsForTheStepAfter) {
    Chains({{T::blue, T::red, T::green, T::yellow}});
    main->currentLevel.SnowBallHoleAverage = 1;
    main->currentLevel.SnowBallHoleLevel = 1;
    auto* hole = Hole<KSnowBallHole>();
    // One frame lets the hole take its values from the level record before nextTime is overridden;
    // setting nextTime to 0 then makes a throw due at once.
    Frames(1, 0.02);
    EXPECT_EQ(hole->SnowBallHoleLevel, 1);
    hole->nextTime = 0;
    KMain::isInRewindActive = true;
    hole->FixedUpdate();
    // The speed-up is switched on before the rewind is switched off, so no step runs with both off
    // until the final one. The throw stays due all along, and a single snowball comes out, not one
    // for each blocked step.
    main->isInSpeedUpMode = true;
    KMain::isInRewindActive = false;
    hole->FixedUpdate();
    EXPECT_EQ(Count<KFlyingSnow>(), 0u);
    main->isInSpeedUpMode = false;
    hole->FixedUpdate();
    EXPECT_EQ(Count<KFlyingSnow>(), 1u);
    EXPECT_GT(hole->nextTime, 0) << "a new time follows the throw";
}

TEST_F(KHazardHoleTest, AHoleWithNothingToHitTriesAgainEveryStep) {
    // Neither marble is a plain colour, so the pick finds no target and the due time stays at 0.
    // Once a red exists, the next step throws without any wait.
    Chains({{T::mine_ball, T::skull_ball}});
    main->currentLevel.GummyHoleAverage = 2;
    auto* hole = Hole<KGummyHole>();
    Frames(1, 0.02);
    hole->nextTime = 0;
    hole->FixedUpdate();
    EXPECT_EQ(Count<KFlyingGummy>(), 0u);
    EXPECT_EQ(hole->nextTime, 0) << "no new time without a throw";
    Chains({{T::red}});
    hole->FixedUpdate();
    EXPECT_EQ(Count<KFlyingGummy>(), 1u);
}

TEST_F(KHazardHoleTest, TheLevelRecordDecidesWhichHoleThrows) {
    struct Case {
        float snowAverage;
        int32_t snowLevel;
        float gumAverage;
        KPathHole::Look look;
    };
    // Snow needs both an average and a level above zero. The third row has a snow average of 10
    // but level 0, so the gum average decides and the hole turns gummy.
    const Case cases[] = {
        {10, 2, 0, KPathHole::Look::Ice},
        {10, 0, 0, KPathHole::Look::Stone},  // no layers: no snow hole
        {10, 0, 8, KPathHole::Look::Gummy},
        {0, 0, 0, KPathHole::Look::Stone},
    };
    for (const Case& c : cases) {
        KLevel level;
        level.SnowBallHoleAverage = c.snowAverage;
        level.SnowBallHoleLevel = c.snowLevel;
        level.GummyHoleAverage = c.gumAverage;
        EXPECT_EQ(KPathHole::LookFor(level), c.look);
        auto* root = engine::GameObject::Create("PathHole");
        // The template carries both throwing components; ShowLook must enable the one that matches
        // the look and leave both off for stone.
        KPathHole::BuildTemplate(*root);
        auto* hole = root->GetComponent<KPathHole>();
        hole->ShowLook(c.look);
        EXPECT_EQ(root->GetComponent<KSnowBallHole>()->enabled(), c.look == KPathHole::Look::Ice);
        EXPECT_EQ(root->GetComponent<KGummyHole>()->enabled(), c.look == KPathHole::Look::Gummy);
    }
}

TEST_F(KHazardHoleTest, TheFaceOfAThrowingHolePlaysShoot) {
    Chains({{T::blue, T::red}});
    main->currentLevel.SnowBallHoleAverage = 1;
    main->currentLevel.SnowBallHoleLevel = 1;
    auto* root = engine::GameObject::Create("PathHole");
    KPathHole::BuildTemplate(*root);
    root->GetComponent<KPathHole>()->ShowLook(KPathHole::Look::Ice);
    // The hole needs a frame to start up before it is forced to throw, and the animator needs
    // frames after the throw to enter the new state.
    Frames(1, 0.02);
    auto* snow = root->GetComponent<KSnowBallHole>();
    snow->nextTime = 0;
    snow->FixedUpdate();
    Frames(2, 0.02);
    engine::Animator* face = snow->head.get();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->GetCurrentAnimatorStateInfo().name, "Shoot");
}

}  // namespace
