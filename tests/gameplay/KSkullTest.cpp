/*
 * Drives the skull marble through four routes: a direct joint check, the chain's combo pass, a
 * flown shot and the removal pass. The fixture arms a static shot flag and gives the level a
 * non-zero skull average. A successful check marks the skulls beside the shot for destruction,
 * counts them and clears the flag. Marked marbles leave the path later, when the rechainer
 * rebuilds the chains.
 */
#include "gameplay/specials/KSkull.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/Notifier.h"
#include "foundation/messages/ChakraSpawnFlyInParticlesMessage.h"
#include "gameplay/KBall.h"
#include "gameplay/KRechainer.h"
#include "support/SpecialMarbleFixture.h"

namespace {

using T = KBallType;
using Kinds = std::vector<std::vector<T>>;

class KSkullTest : public testsupport::SpecialMarbleTest {
protected:
    KSkullTest() {
        // With a zero here CheckSkull returns false, so the tests that expect a burst need a
        // non-zero value.
        main->currentLevel.skullAverageShow = 2;
        KSkull::ShotHappend = true;
    }
    // The flag is static and outlives the fixture, so it is lowered for the next test.
    ~KSkullTest() override { KSkull::ShotHappend = false; }
};

TEST_F(KSkullTest, AShotBetweenTwoSkullsBurstsBothOnceForTheShot) {
    for (bool after : {true, false}) {
        SCOPED_TRACE(after ? "after the hit marble" : "before the hit marble");
        // The second pass needs a new chain list and fresh counters, because the first leaves
        // marked marbles and a special sum of 2 behind.
        path->chainOfAllBalls = std::make_shared<KChainOfChains>(path);
        KRechainer::ResetForTests();
        KSkull::ShotHappend = true;
        main->strikeCounter = 0;
        // The blue shot sits at the joint between the two skulls.
        Chains(after ? Kinds{{T::red, T::skull_ball}, {T::blue, T::skull_ball, T::green}}
                     : Kinds{{T::red, T::skull_ball, T::blue}, {T::skull_ball, T::green}});
        // Ball takes the chain, then the place in it. With after true, the shot heads chain 1, the
        // hit skull ends chain 0 and the other skull sits behind the shot.
        KBall* shot = after ? Ball(1, 0) : Ball(0, 2);
        KBall* hit = after ? Ball(0, 1) : Ball(1, 0);
        KBall* other = after ? Ball(1, 1) : Ball(0, 1);
        RestedShot(shot, hit, after);

        EXPECT_TRUE(KSkull::CheckSkull(ChainNode(0), after));
        EXPECT_TRUE(hit->IsForDestroying);
        EXPECT_TRUE(other->IsForDestroying);
        EXPECT_FALSE(shot->IsForDestroying);
        EXPECT_EQ(KRechainer::sums[KRechainer::SPECIAL], 2);
        // Two skulls burst, yet the strike counter rises by one, because it counts the shot and
        // not the marbles.
        EXPECT_EQ(main->strikeCounter, 1);
        EXPECT_FALSE(KSkull::ShotHappend);

        // A second joint check of the same shot scores nothing.
        EXPECT_FALSE(KSkull::CheckSkull(ChainNode(0), after));
        EXPECT_EQ(KRechainer::sums[KRechainer::SPECIAL], 2);
    }
}

TEST_F(KSkullTest, TheMatchRuleChecksTheSkullsAtTheShotsJoint) {
    Chains({{T::green, T::skull_ball}, {T::blue, T::red}});
    RestedShot(Ball(1, 0), Ball(0, 1), true);
    path->chainOfAllBalls->DoCombo(ChainNode(0), false, false);
    Play(0.1f);
    EXPECT_EQ(ChainTypes(path), (Kinds{{T::green}, {T::blue, T::red}}));
}

TEST_F(KSkullTest, AFlownShotRestingBesideASkullBurstsIt) {
    KSkull::ShotHappend = true;  // the shooter arms the skulls on every shot
    Chains({{T::green, T::green, T::skull_ball, T::red, T::red}});
    const engine::Vector3 at = Ball(0, 2)->transform().position();
    Shoot(T::yellow, {at.x + 0.1f, at.y + 0.55f, -3});
    Play(1.0f);
    // The burst may leave the marbles in one chain or several, so the chains are joined and just
    // the order is compared.
    std::vector<T> left;
    for (const auto& chain : ChainTypes(path)) left.insert(left.end(), chain.begin(), chain.end());
    EXPECT_EQ(left, (std::vector<T>{T::green, T::green, T::yellow, T::red, T::red}));
}

TEST_F(KSkullTest, NoSkullCheckWithoutSkullsInTheLevelOrAtAClosingJoint) {
    Chains({{T::green, T::skull_ball}, {T::blue, T::red}});
    RestedShot(Ball(1, 0), Ball(0, 1), true);
    KBall* skull = Ball(0, 1);
    // A combo's closing joint is no shot's resting place.
    path->chainOfAllBalls->DoCombo(ChainNode(0), true, false);
    EXPECT_FALSE(skull->IsForDestroying);

    main->currentLevel.skullAverageShow = 0;
    EXPECT_FALSE(KSkull::CheckSkull(path->chainOfAllBalls->First(), true));
    EXPECT_FALSE(skull->IsForDestroying);
}

TEST_F(KSkullTest, ARemovedSkullShowsItsOwnBurst) {
    std::vector<engine::Vector3> particles;
    auto token = CustomEventSystem::Notifier::Instance()
                     .Subscribe<CustomEventSystem::ChakraSpawnFlyInParticlesMessage>(
                         [&](const auto& message) { particles.push_back(message.position); });
    Chains({{T::green, T::skull_ball, T::red}});
    KBall* skull = Ball(0, 1);
    // Copied before the removal, since the burst must appear where the skull stood.
    const engine::Vector3 at = skull->transform().position();
    // Marked by hand without a shot, so the message can't come from CheckSkull.
    skull->IsForDestroying = true;
    KRechainer::SomethingDestroyed(0, 0, 0, {});
    KRechainer::RechainWithoutDestroyedBalls_All();
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_FLOAT_EQ(particles[0].x, at.x);
    EXPECT_EQ(ChainTypes(path), (Kinds{{T::green}, {T::red}}));
}

}  // namespace
