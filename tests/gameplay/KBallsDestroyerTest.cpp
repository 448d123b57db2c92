/*
 * Tests the area and colour sweeps of the boosters on real chains, with the shooter as the origin
 * of aimed shapes. A sweep walks the marbles of the chains, applies a condition to each, and
 * either takes a protecting layer or marks the marble for destruction. Marked marbles are counted
 * in a static sum, announced by messages, and reported to the rechainer under the booster score.
 * The shape tests read static state set by the sweep before them, so the order of calls matters.
 */
#include "gameplay/specials/boosters/KBallsDestroyer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/Notifier.h"
#include "foundation/messages/MarbleDestroyedMessage.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KMain.h"
#include "gameplay/KRechainer.h"
#include "gameplay/KShooter.h"
#include "support/BonusLevelFixture.h"

namespace {

using engine::Vector3;

class KBallsDestroyerTest : public testsupport::BonusLevelTest {
protected:
    KBallsDestroyerTest() {
        // The rechainer's flag and sums are static and would carry over into the next test, so
        // they are reset both before and after each one.
        KRechainer::ResetForTests();
        shooter->transform().SetPosition({0, 0, 0});
        subscription = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::MarbleDestroyedMessage>(
            [this](const CustomEventSystem::MarbleDestroyedMessage& m) { posted.push_back(m.MarbleType); });
    }
    ~KBallsDestroyerTest() override { KRechainer::ResetForTests(); }

    // Lists the marks in chain order, so a test can compare a whole chain with one expected row.
    static std::vector<bool> Marked(const KChain& chain) {
        std::vector<bool> marked;
        for (auto* node = chain.First(); node; node = node->Next()) marked.push_back(node->Value()->IsForDestroying);
        return marked;
    }

    std::vector<KBallType> posted;
    CustomEventSystem::Subscription subscription;
};

// Marbles of AddChain(path, 1000, ...) on a straight path at y lie at x = -9, -8.36, -7.72 ...
TEST_F(KBallsDestroyerTest, ACircleSparesIceGumAndCollectablesInThatOrder) {
    KLevelPath* path = AddStraightPath(20000);
    auto chain = AddChain(path, 1000,
                          {KBallType::red, KBallType::red, KBallType::ball_stone, KBallType::ball_stone,
                           KBallType::blue, KBallType::green});
    std::vector<KBall*> balls = chain->ToArray();
    balls[0]->frozen = 2;
    balls[1]->gummy = true;
    balls[3]->frozen = 1;  // a frozen stone still loses its layer

    // Centre at x -6.44 (the 5th marble's x + 0.64): the 6th marble sits on the centre, the 1st
    // is 2.56 away, outside a radius of 2.56 exactly.
    const float x5 = balls[4]->transform().position().x;
    const float x1 = balls[0]->transform().position().x;
    const Vector3 centre{x5, 0, 0};
    // The centre is the fifth marble, at -9 + 4 * 0.64 = -6.44, and the radius is the distance to
    // the first. Taking it from the actual positions instead of writing 2.56 keeps rounding from
    // pushing the first marble inside.
    KBallsDestroyer::DestroyInRadius(centre, static_cast<double>(x5 - x1));

    EXPECT_EQ(balls[0]->frozen, 2) << "exactly at the radius is outside";
    EXPECT_FALSE(balls[1]->gummy);
    // The two stones show the order of the rules: ice is looked at before the kind, so the frozen
    // stone loses its layer although neither stone can be destroyed.
    EXPECT_EQ(balls[3]->frozen, 0);
    EXPECT_EQ(Marked(*chain), (std::vector<bool>{false, false, false, false, true, true}));
    // Only the blue and the green marble count; losing gum or ice adds nothing to the sum.
    EXPECT_EQ(KBallsDestroyer::sum, 2);
    EXPECT_EQ(posted, (std::vector<KBallType>{KBallType::blue, KBallType::green}));
    EXPECT_TRUE(KRechainer::isSomethingDestroyed);
    EXPECT_EQ(KRechainer::sums[KRechainer::BOOSTER], 2);

    // The gum is gone: a second hit takes the marble.
    KBallsDestroyer::DestroyInRadius(balls[1]->transform().position(), 0.3);
    EXPECT_TRUE(balls[1]->IsForDestroying);
}

TEST_F(KBallsDestroyerTest, TwoLayersOfIceLoseOneAndAreNotCounted) {
    KLevelPath* path = AddStraightPath(20000);
    auto chain = AddChain(path, 1000, {KBallType::red});
    KBall* ball = chain->FirstBall();
    ball->frozen = 2;
    KBallsDestroyer::DestroyInRadius(ball->transform().position(), 0.5);
    // A destroying sweep takes one layer per hit, not the whole ice.
    EXPECT_EQ(ball->frozen, 1);
    EXPECT_FALSE(ball->IsForDestroying);
    EXPECT_EQ(KBallsDestroyer::sum, 0);
    EXPECT_FALSE(KRechainer::isSomethingDestroyed) << "a sweep that destroys nothing reports nothing";
    EXPECT_TRUE(posted.empty());
}

TEST_F(KBallsDestroyerTest, TheWedgeAndTheStripAdmitTheirPoints) {
    const float deg = 3.14159265f / 180.0f;
    // Builds a point from its angle off the upward aim, with positive angles to the right: 30
    // degrees at distance 1 gives about (0.5, 0.87).
    auto at = [&](float degreesOffAim, float distance) {
        return Vector3{std::sin(degreesOffAim * deg) * distance, std::cos(degreesOffAim * deg) * distance, 0};
    };
    // Called for the wedge it leaves behind, which the checks below read. It opens from the
    // shooter at the origin towards the given point.
    KBallsDestroyer::DestroyInAngle({0, 1, 0}, 10.0f);
    struct Case {
        Vector3 point;
        // The edge lies between 30 and 35 degrees on either side. Distance does not matter for the
        // tested points, from 0.2 to 200, but a point straight behind the shooter is outside.
        bool inside;
    } wedge[] = {
        {at(30, 1), true},    {at(-30, 50), true},  {at(30, 200), true}, {at(35, 1), false},
        {at(-35, 20), false}, {at(180, 3), false},  {at(0, 0.2f), true},
    };
    for (const auto& c : wedge)
        EXPECT_EQ(KBallsDestroyer::ConditionIsInAngle(c.point), c.inside) << c.point.x << ", " << c.point.y;

    // Replaces the wedge by a strip along +y for the checks below. At y = 5 it reaches sideways to
    // somewhere between 3.5 and 3.6, so the width argument 4 is not the full width. It also ends
    // before y = 16 and does not extend behind its start.
    KBallsDestroyer::DestroyInWidth({0, 0, 0}, {0, 1, 0}, 4.0f);
    Case strip[] = {
        {{3.5f, 5, 0}, true}, {{3.6f, 5, 0}, false}, {{0, 16, 0}, false}, {{0, -0.5f, 0}, false}, {{0, 5, 0}, true},
    };
    for (const auto& c : strip)
        EXPECT_EQ(KBallsDestroyer::ConditionIsInRectangle(c.point), c.inside) << c.point.x << ", " << c.point.y;
}

TEST_F(KBallsDestroyerTest, ThunderboltWedgeOnRealChainsFromTheShooter) {
    // Shooter at (0, -5) aiming straight up; a chain along y = 0 from x = -9.
    shooter->transform().SetPosition({0, -5, 0});
    KLevelPath* path = AddStraightPath(20000);
    // At a spacing of 0.64 the 28 marbles run from x = -9 to x = 8.28, so the chain sticks out of
    // the wedge on both sides and both edges are tested.
    auto chain = AddChain(path, 1000, std::vector<KBallType>(28, KBallType::red));
    // The point is one unit above the shooter, so the aim is straight up; it gives a direction,
    // not the place of the hit.
    KBallsDestroyer::DestroyInAngle({0, -4, 0}, 10.0f);
    // Within 32.96 degrees of the aim at distance 5: |x| < 5 * tan(32.96) = 3.24.
    int32_t expected = 0;
    // The expected count comes from the marbles' own positions, so it does not depend on how many
    // happen to fit into the wedge.
    for (KBall* ball : chain->ToArray()) {
        const bool inside = std::fabs(ball->transform().position().x) < 3.24f;
        expected += inside ? 1 : 0;
        EXPECT_EQ(ball->IsForDestroying, inside) << ball->transform().position().x;
    }
    EXPECT_EQ(KBallsDestroyer::sum, expected);
}

TEST_F(KBallsDestroyerTest, EverySecondCountsOnAcrossChains) {
    KLevelPath* path = AddStraightPath(20000);
    auto first = AddChain(path, 1000, {KBallType::red, KBallType::red, KBallType::red});
    auto second = AddChain(path, 8000, {KBallType::blue, KBallType::blue, KBallType::blue, KBallType::blue});
    // The visit counter runs on from one chain to the next. With three marbles in the first chain,
    // visit 4 is the first marble of the second and is taken; a counter restarted per chain would
    // take that chain's second and fourth instead.
    KBallsDestroyer::DestroyEverySecond();
    // Chain order is the path's chain list order; visits 2, 4 and 6 whatever chain comes first.
    std::vector<bool> all = Marked(*path->chainOfAllBalls->First()->Value());
    for (bool b : Marked(*path->chainOfAllBalls->First()->Next()->Value())) all.push_back(b);
    EXPECT_EQ(all, (std::vector<bool>{false, true, false, true, false, true, false}));
    // The counter holds the marbles visited, 3 + 4, and the sum those taken.
    EXPECT_EQ(KBallsDestroyer::counter, 7);
    EXPECT_EQ(KBallsDestroyer::sum, 3);
}

TEST_F(KBallsDestroyerTest, OneColourTakesEveryKindOfThatColourOnAllPaths) {
    KLevelPath* a = AddStraightPath(20000);
    KLevelPath* b = AddStraightPath(20000, 3);
    auto one = AddChain(a, 1000,
                        {KBallType::blue, KBallType::blue_firefly, KBallType::blue_reverse, KBallType::red,
                         KBallType::rewind_ball});
    auto two = AddChain(b, 1000, {KBallType::blue_slow, KBallType::blue_stop, KBallType::blue_plus5, KBallType::green});
    // The marble that was hit is itself a power-up kind of the colour. The sweep must still take
    // the plain, firefly and other power-up blues, and this marble too.
    main->collidedBallWithTheOneFromShooter = one->ToArray()[2];  // the reverse blue, 102
    KBallsDestroyer::DestroyAllSameColor(KBallType::blue);
    EXPECT_EQ(Marked(*one), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(Marked(*two), (std::vector<bool>{true, true, true, false}));
    // Three marbles on each path; the sum runs across both paths.
    EXPECT_EQ(KBallsDestroyer::sum, 6);
}

TEST_F(KBallsDestroyerTest, TheColourChangeKeepsKindsAndSkullsAndTintsByTarget) {
    KLevelPath* path = AddStraightPath(20000);
    auto chain = AddChain(path, 1000, {KBallType::red_slow, KBallType::skull_ball, KBallType::red_firefly});
    // The sum is static and may still hold an earlier sweep's count, so it is cleared to let the
    // check below show that recolouring adds nothing.
    KBallsDestroyer::sum = 0;
    // Both neighbours are 0.64 from the middle marble, so radius 1 covers the chain. Slow and
    // firefly stay what they are and only change colour, while the skull keeps its type.
    KBallsDestroyer::ColorInRadius(chain->ToArray()[1]->transform().position(), 1.0, KBallType::green);
    EXPECT_EQ(Types(*chain),
              (std::vector<KBallType>{KBallType::green_slow, KBallType::skull_ball, KBallType::green_firefly}));
    EXPECT_EQ(KBallsDestroyer::sum, 0);
    EXPECT_FALSE(KRechainer::isSomethingDestroyed);

    struct Case {
        KBallType type;
        // The tint follows the colour family whatever the kind, so green_slow gets plain green.
        // Kinds without a colour have no tint, and callers must handle the empty result.
        std::optional<engine::Color> tint;
    } tints[] = {{KBallType::green_slow, KBallsDestroyer::green},   {KBallType::red_firefly, KBallsDestroyer::red},
                 {KBallType::orange_plus5, KBallsDestroyer::orange}, {KBallType::skull_ball, std::nullopt},
                 {KBallType::any, std::nullopt}};
    for (const auto& c : tints) {
        const auto tint = KBallsDestroyer::TintOf(c.type);
        ASSERT_EQ(tint.has_value(), c.tint.has_value()) << ToCode(c.type);
        if (tint) {
            EXPECT_EQ(tint->g, c.tint->g) << ToCode(c.type);
        }
    }
}

TEST_F(KBallsDestroyerTest, TheLayerSweepsStripAllIceAndGumWithoutCounting) {
    KLevelPath* path = AddStraightPath(20000);
    auto chain = AddChain(path, 1000, {KBallType::red, KBallType::blue});
    std::vector<KBall*> balls = chain->ToArray();
    balls[0]->frozen = 3;
    balls[1]->gummy = true;
    // Takes the three layers in one go, whereas a destroying sweep takes one per hit.
    KBallsDestroyer::RemoveFrozenInRadius(balls[0]->transform().position().x, 0, 2.0);
    // Radius 0.3 reaches only the second marble. It loses its gum but is not marked, since these
    // sweeps destroy nothing and leave the rechainer's flag down.
    KBallsDestroyer::RemoveGummyInRadius(balls[1]->transform().position().x, 0, 0.3);
    EXPECT_EQ(balls[0]->frozen, 0);
    EXPECT_FALSE(balls[1]->gummy);
    EXPECT_EQ(Marked(*chain), (std::vector<bool>{false, false}));
    EXPECT_FALSE(KRechainer::isSomethingDestroyed);
}

TEST_F(KBallsDestroyerTest, TurnAndSideTests) {
    // The first argument is the pivot and the last the point. The point lies one unit to the right
    // of the pivot, so a quarter turn counter-clockwise puts it one unit above, at (1, 2). Depth
    // is not turned: 5 comes from the point, not from the pivot.
    const Vector3 turned = KBallsDestroyer::RotatePoint({1, 1, 2}, 3.14159265f / 2, {2, 1, 5});
    EXPECT_NEAR(turned.x, 1, 1e-5);
    EXPECT_NEAR(turned.y, 2, 1e-5);
    EXPECT_EQ(turned.z, 5);
    EXPECT_TRUE(KBallsDestroyer::isLeft({0, 0, 0}, {0, 1, 0}, {-1, 0.5f, 0}));
    EXPECT_TRUE(KBallsDestroyer::isRight({0, 0, 0}, {0, 1, 0}, {1, 0.5f, 0}));
    // A point on the line is on neither side, even beyond the second point that defines the line,
    // so code using both tests must expect two false answers.
    EXPECT_FALSE(KBallsDestroyer::isLeft({0, 0, 0}, {0, 1, 0}, {0, 3, 0}));
    EXPECT_FALSE(KBallsDestroyer::isRight({0, 0, 0}, {0, 1, 0}, {0, 3, 0}));
}

}  // namespace
