/*
 * Checks how the chains of marbles on one path move, take hits from the shot, split, join and
 * match, and where the aiming line ends. Marbles in a chain sit 640 path positions apart, so most
 * expected positions are a start value plus multiples of 640. A shot goes from FLYING through
 * FLYINGINPATH to INPATH, and Step drives that sequence in the order one fixed step needs. Hits
 * are recorded in fields of main and in static fields of KChainOfChains, so tests that shoot in a
 * loop call ResetLevelState before each case.
 */
#include "gameplay/KChainOfChains.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KHighlighterLineShooter.h"
#include "gameplay/KRechainer.h"
#include "support/MarbleLevelFixture.h"
#include "support/PathFixtures.h"

namespace {

using engine::Vector3;
using testsupport::CurvedPathPoints;
using testsupport::StraightPathPoints;
using Cause = KChain::CauseOfMovement;
using State = KBall::BallState;

class KChainOfChainsTest : public testsupport::MarbleLevelTest {
protected:
    // The point at `index` moved `along` the path's heading and `across` to its left.
    static Vector3 Near(const KLevelPath* path, int32_t index, float along, float across, float z = -3) {
        // A path point holds x, y and the heading in degrees. The heading's unit vector is (cos h,
        // sin h) and its left normal is (-sin h, cos h); at heading 0, along 0.2 and across 0.45
        // add 0.2 to x and 0.45 to y.
        const auto& p = path->pathCordinatesArray[static_cast<size_t>(index)];
        const float h = p[2] * engine::Mathf::Deg2Rad;
        return {p[0] + along * std::cos(h) - across * std::sin(h),
                p[1] + along * std::sin(h) + across * std::cos(h), z};
    }

    // Walks from the first marble, the one nearest the path's start, so expected lists read in
    // ascending positions.
    std::vector<int32_t> Positions(const KChain& chain) const {
        std::vector<int32_t> out;
        for (auto* n = chain.First(); n; n = n->Next()) out.push_back(n->Value()->positionInPath);
        return out;
    }

    // The path's part of one fixed step, with the shot.
    void Step(KLevelPath* path, bool firstPass = true) {
        // The order matters: the before-routines settle the speeds, the chains move, the shot is
        // then tested against marbles already in their new places, and the after-routines see the
        // result of both. The shot's state picks one of two checks, so a marble that starts
        // colliding in this step begins its fitting check in the next one. A shot already fitting
        // is advanced only by the path it hit, which keeps a second path from moving it again.
        auto chains = path->chainOfAllBalls;
        for (auto* n = chains->First(); n; n = n->Next()) n->Value()->MyFixedUpdateBefore();
        chains->MoveAllBalls();
        if (KBall* flying = main->shooterFlyingBall) {
            if (flying->ballState == State::FLYINGINPATH && main->collidedLevelPath == path)
                chains->CheckIfFlyingBallEndedFitting();
            else if (flying->ballState == State::FLYING)
                chains->CheckIfFlyingBallStartedColiding(firstPass);
        }
        for (auto* n = chains->First(); n; n = n->Next()) n->Value()->MyFixedUpdateAfter();
    }
};

// The first marble goes from 3000 to 3030 and the others are laid out from it at 3670 and 4310.
// The middle marble's bogus 9999 therefore leaves no trace: positions behind the first are derived
// anew, not advanced one by one. The ballInsertingSpeed of 100 does not enter the positions
// either.
TEST_F(KChainOfChainsTest, MovingLaysEachChainOutTightlyFromItsFirstMarble) {
    auto* path = AddPath(StraightPathPoints(20000));
    auto chain = AddChain(path, 3000, {KBallType::red, KBallType::blue, KBallType::green});
    chain->First()->Next()->Value()->positionInPath = 9999;
    chain->SetSetSpeedForward(30);
    chain->causeOfMovement = Cause::BALLINSERTING;
    chain->ballInsertingSpeed = 100;
    path->MoveAllBalls();
    EXPECT_EQ(Positions(*chain), (std::vector<int32_t>{3030, 3670, 4310}));
    EXPECT_FLOAT_EQ(chain->LastBall()->textureOffsetX, -0.04f);
    EXPECT_FALSE(KRechainer::isSomethingDestroyed);
}

// The first marble moves from 10 to -20, which is before the path's start, while the second lands
// on -20 + 640 = 620 and stays. The removed colour is kept in reversedBalls.
TEST_F(KChainOfChainsTest, AMarblePushedOffTheStartIsMarkedAndReported) {
    auto* path = AddPath(StraightPathPoints(20000));
    auto chain = AddChain(path, 10, {KBallType::red, KBallType::blue});
    chain->SetSetSpeedBackward(-30);
    path->MoveAllBalls();
    EXPECT_TRUE(chain->FirstBall()->IsForDestroying);
    EXPECT_FALSE(chain->LastBall()->IsForDestroying);
    EXPECT_TRUE(KRechainer::isSomethingDestroyed);
    EXPECT_EQ(path->reversedBalls, std::vector<KBallType>{KBallType::red});
}

// Pins the edges of the stretch where a hit counts. With 20000 points the marble must be at 960 or
// later and before 19360, so 19359 still counts. It must also be at least 800 positions from a
// crossing on either side: 5000 is refused for crossings at 5799 and 4201, both 799 away, and
// accepted for 5800.
TEST_F(KChainOfChainsTest, NoHitNearTheEntranceTheHoleOrACrossing) {
    struct Case {
        int32_t position;
        std::vector<int32_t> crosses;
        bool hit;
    };
    const int32_t n = 20000;
    const Case cases[] = {
        {959, {}, false},      {960, {}, true},      {n - 640, {}, false},  {n - 641, {}, true},
        {5000, {5799}, false}, {5000, {5800}, true}, {5000, {4201}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        ResetLevelState();
        auto* path = AddPath(StraightPathPoints(n), c.crosses);
        AddChain(path, c.position, {KBallType::red});
        // The shot starts 0.3 beside the marble, within touching range, so a miss can come only
        // from the position rules and not from distance.
        const Vector3 start = Near(path, c.position, 0, 0.3f);
        KBall* flying = Shoot(KBallType::blue, start);

        path->chainOfAllBalls->CheckIfFlyingBallStartedColiding(true);
        EXPECT_EQ(flying->ballState == State::FLYINGINPATH, c.hit);
        // A refused hit leaves the shot in flight, and the same call still advances it, by 0.02 *
        // 1.8 * 10 = 0.36 down the y axis.
        if (!c.hit) {
            EXPECT_EQ(main->shooterFlyingBall, flying);
            EXPECT_NEAR(flying->transform().position().y, start.y - 0.02f * 1.8f * 10, 1e-5f);
            EXPECT_FALSE(KChainOfChains::isBallCollided);
        }
    }
}

// Both paths test the same shot within one step, but just the call with true moves it. The drop is
// 0.36; moving it for each path would give 0.72.
TEST_F(KChainOfChainsTest, AMarbleMissingTwoPathsFliesOncePerStep) {
    auto* first = AddPath(StraightPathPoints(20000));
    auto* second = AddPath(StraightPathPoints(20000, -6.0f, 2.0f));
    AddChain(first, 3000, {KBallType::red});
    AddChain(second, 3000, {KBallType::red});
    KBall* flying = Shoot(KBallType::blue, {0, -3, -3});
    first->chainOfAllBalls->CheckIfFlyingBallStartedColiding(true);
    second->chainOfAllBalls->CheckIfFlyingBallStartedColiding(false);
    EXPECT_NEAR(flying->transform().position().y, -3 - 0.36f, 1e-5f);
}

// Position 3320 is the middle between the marbles at 3000 and 3640, so the shot touches both. A
// shift of 0.05 forward makes the second nearer and 0.05 back the first; at exactly 0 the
// distances tie and the earlier marble stays chosen, so a later one must be strictly nearer to
// replace it.
TEST_F(KChainOfChainsTest, TheNearerOfTwoTouchedNeighboursIsHitAndATieKeepsTheFirst) {
    struct Case {
        float along;  // from the point half-way between the two marbles
        int expected;
    };
    const Case cases[] = {{0.05f, 1}, {-0.05f, 0}, {0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.along);
        ResetLevelState();
        auto* path = AddPath(StraightPathPoints(20000));
        auto chain = AddChain(path, 3000, {KBallType::red, KBallType::red, KBallType::red});
        Shoot(KBallType::blue, Near(path, 3320, c.along, 0.3f));
        ASSERT_TRUE(path->chainOfAllBalls->SetCollidedWith(main->shooterFlyingBall));
        KBall* expected = c.expected == 0 ? chain->FirstBall() : chain->First()->Next()->Value();
        // The marble, its list node, its chain and its path are recorded together and must agree,
        // since the insertion works on from them.
        EXPECT_EQ(main->collidedBallWithTheOneFromShooter, expected);
        EXPECT_EQ(main->collidedBallsNode->Value(), expected);
        EXPECT_EQ(main->collidedBallsChain, chain);
        EXPECT_EQ(main->collidedLevelPath, path);
    }
}

// Chooses the side of the hit marble by comparing the shot with the slots at 3000 + 640 = 3640 and
// 3000 - 640 = 2360. On a tie the slot after wins, and a shift of -0.01 is enough to choose the
// one before.
TEST_F(KChainOfChainsTest, AMarbleHalfWayBetweenTheTwoSidesGoesAfterTheHitMarble) {
    const std::pair<float, bool> cases[] = {{0.0f, true}, {0.01f, true}, {-0.01f, false}};
    for (auto [along, after] : cases) {
        SCOPED_TRACE(along);
        ResetLevelState();
        auto* path = AddPath(StraightPathPoints(20000));
        AddChain(path, 3000, {KBallType::red});
        Shoot(KBallType::blue, Near(path, 3000, along, 0.3f));
        ASSERT_TRUE(path->chainOfAllBalls->SetCollidedWith(main->shooterFlyingBall));
        const int32_t target = path->chainOfAllBalls->GetFlyToPosition();
        EXPECT_EQ(KChainOfChains::addingAfter, after);
        EXPECT_EQ(target, after ? 3640 : 2360);
    }
}

// One way of touching the second marble of a chain. The sign of along decides the side: 0.2 lies
// ahead of the hit marble and makes after true, -0.2 lies behind it and makes after false.
struct InsertionCase {
    const char* name;
    bool curved;
    float along;  // where the shot touches, from the hit marble along the path
    bool after;
};

class KChainOfChainsInsertion : public KChainOfChainsTest,
                                public ::testing::WithParamInterface<InsertionCase> {};

// Runs a whole insertion. The marbles start at 1000, 1640, 2280 and 2920, and the shot touches the
// one at 1640. The chain is cut at the chosen side and the front part pushed ahead until the shot
// fits into the gap.
TEST_P(KChainOfChainsInsertion, TheShotRotatesIntoItsPlaceAndTheChainAheadMakesRoom) {
    const InsertionCase& c = GetParam();
    auto* path = AddPath(c.curved ? CurvedPathPoints(2.0f, 180.0f) : StraightPathPoints(20000));
    auto chain = AddChain(path, 1000, {KBallType::red, KBallType::red, KBallType::blue, KBallType::blue});
    const auto balls = chain->ToArray();
    KBall* hit = balls[1];  // at 1640
    KBall* flying = Shoot(KBallType::green, Near(path, 1640, c.along, 0.45f, -3));

    int steps = 0;
    // The cap of 200 ends the loop if the shot never comes to rest, so the assertion after it
    // fails instead of the test hanging.
    while (flying->ballState != State::INPATH && steps < 200) {
        Step(path);
        ++steps;
    }
    ASSERT_EQ(flying->ballState, State::INPATH) << "after " << steps << " steps";
    EXPECT_LT(steps, 40);
    EXPECT_EQ(KChainOfChains::addingAfter, c.after);
    EXPECT_EQ(main->insertedBall, KBallType::green);
    EXPECT_FALSE(KChainOfChains::isBallCollided);
    // This is the marble across the gap from the hit one: balls[2] when the shot goes after
    // balls[1], balls[0] when it goes before.
    EXPECT_EQ(main->oppositeCollidedBall, c.after ? balls[2] : balls[0]);

    // Two chains now: the shot ends the rear one (before) or heads the front one (after).
    auto chains = path->chainOfAllBalls->ToArray();
    ASSERT_EQ(chains.size(), 2u);
    const auto& rear = chains[0];
    const auto& front = chains[1];
    // With after, the chains are {0, 1} and {shot, 2, 3}; without it, {0, shot} and {1, 2, 3}.
    // Both make five marbles, and the shot's owner must match the piece it sits in.
    EXPECT_EQ(c.after ? front->FirstBall() : rear->LastBall(), flying);
    EXPECT_EQ(flying->myChain(), c.after ? front : rear);
    EXPECT_EQ(front->causeOfMovement, Cause::BALLINSERTED);
    EXPECT_EQ(front->myFixedUpdateBefore, nullptr);
    EXPECT_TRUE(rear->insertingRight);
    EXPECT_EQ(rear->Count() + front->Count(), 5);

    // In place: one diameter from the marble it hit, on the path point of its slot.
    const int32_t slot = hit->positionInPath + (c.after ? 640 : -640);
    const Vector3 at = flying->transform().position();
    const auto& p = path->pathCordinatesArray[static_cast<size_t>(slot)];
    EXPECT_NEAR(engine::Vector2::Distance(at.xy(), hit->transform().position().xy()), 0.64f, 0.01f);
    EXPECT_LT(engine::Vector2::Distance(at.xy(), {p[0], p[1]}), 0.12f);
    // The marble ahead of the gap was pushed a whole marble forward (give or take the last step).
    const KBall* aheadOfGap = c.after ? balls[2] : hit;
    EXPECT_NEAR(aheadOfGap->positionInPath, (c.after ? 2280 : 1640) + 640, 60);
}

// The name from the table becomes the end of each test's name, so it must be unique and made of
// letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(BothPaths, KChainOfChainsInsertion,
                         ::testing::Values(InsertionCase{"StraightAfter", false, 0.2f, true},
                                           InsertionCase{"StraightBefore", false, -0.2f, false},
                                           InsertionCase{"CurvedAfter", true, 0.2f, true},
                                           InsertionCase{"CurvedBefore", true, -0.2f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The neighbours go from 2 to 1 and from 1 to 0 layers, while the middle marble keeps its own. A
// red_slow marble matches red here, so the comparison is by colour and not by exact type.
TEST_F(KChainOfChainsTest, AnInsertedMarbleTakesOneIceLayerOffItsMatchingNeighbours) {
    auto* path = AddPath(StraightPathPoints(20000));
    auto chain = AddChain(path, 3000, {KBallType::red, KBallType::green, KBallType::red_slow});
    chain->FirstBall()->frozen = 2;
    chain->LastBall()->frozen = 1;
    KBall* middle = chain->First()->Next()->Value();
    middle->frozen = 1;
    middle->Type(KBallType::red);
    // As if the middle marble had just come to rest.
    path->chainOfAllBalls->CheckFrozenLeftRight(middle);
    EXPECT_EQ(chain->FirstBall()->frozen, 1);
    EXPECT_EQ(chain->LastBall()->frozen, 0);
    EXPECT_EQ(middle->frozen, 1);
}

// Cuts before balls[1] and after balls[3], which gives pieces of one, three and one marbles that
// stay in path order. Marbles in a new piece must point to it as their chain.
TEST_F(KChainOfChainsTest, SplittingOverTwoMarblesLeavesThreeChainsInOrder) {
    auto* path = AddPath(StraightPathPoints(20000));
    auto chain =
        AddChain(path, 1000,
                 {KBallType::red, KBallType::blue, KBallType::green, KBallType::yellow, KBallType::purple});
    auto balls = chain->ToArray();
    auto& chains = *path->chainOfAllBalls;
    EXPECT_TRUE(chains.SplitOver(chains.First(), balls[1], balls[3]));
    auto pieces = chains.ToArray();
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0]->ToArray(), (std::vector<KBall*>{balls[0]}));
    EXPECT_EQ(pieces[1]->ToArray(), (std::vector<KBall*>{balls[1], balls[2], balls[3]}));
    EXPECT_EQ(pieces[2]->ToArray(), (std::vector<KBall*>{balls[4]}));
    EXPECT_EQ(balls[4]->myChain(), pieces[2]);
    EXPECT_EQ(pieces[0]->myChainOfChains(), path->chainOfAllBalls);
    // The run now fills its chain exactly, so there is nothing left to cut and the call returns
    // false.
    EXPECT_FALSE(chains.SplitOver(chains.First()->Next(), balls[1], balls[3]));
}

// Position 19999 is the last of the path's 20000 points, and the marble there is left out of the
// count.
TEST_F(KChainOfChainsTest, CountOfBallsLeavesOutChainsInTheHole) {
    auto* path = AddPath(StraightPathPoints(20000));
    AddChain(path, 1000, {KBallType::red, KBallType::red});
    AddChain(path, 19999, {KBallType::blue});
    EXPECT_EQ(path->chainOfAllBalls->CountOfBalls(), 2);
}

// Each marble is ruled out for its own reason, red_slow by its type alone, so with no candidate
// the result is null and callers must expect that.
TEST_F(KChainOfChainsTest, ARandomPlainMarbleIsNeverSpecialFrozenGummyOrPowered) {
    auto* path = AddPath(StraightPathPoints(20000));
    auto chain = AddChain(
        path, 1000,
        {KBallType::skull_ball, KBallType::red, KBallType::blue, KBallType::green, KBallType::red_slow});
    auto balls = chain->ToArray();
    balls[1]->frozen = 1;
    balls[2]->gummy = true;
    balls[3]->isPowerUpAttached = true;
    EXPECT_EQ(path->chainOfAllBalls->GetRandomNonspecialBall(), nullptr);
    balls[2]->gummy = false;
    // Clearing gummy leaves one candidate, so repeated draws must give it whatever the random
    // numbers are.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(path->chainOfAllBalls->GetRandomNonspecialBall(), balls[2]);
}

// The search begins with the given marble itself, so a blue one is returned at once. A ball_stone
// has no colour to return, and the search then crosses the joint into the chain behind.
TEST_F(KChainOfChainsTest, TheLastColouredMarbleLooksBackTowardsTheStart) {
    auto* path = AddPath(StraightPathPoints(20000));
    auto rear = AddChain(path, 1000, {KBallType::red});
    auto front = AddChain(path, 5000, {KBallType::ball_stone, KBallType::blue});
    EXPECT_EQ(path->chainOfAllBalls->GetLastColoredBall(front->FirstBall()), rear->FirstBall());
    EXPECT_EQ(path->chainOfAllBalls->GetLastColoredBall(front->LastBall()), front->LastBall());
}

// The left chain ends at 2280 and the right one starts at 1000 + 3 * 640 = 2920, so they just
// touch. The run of red, red_slow and red spans the joint and counts as three; blue and green at
// its ends stay.
TEST_F(KChainOfChainsTest, AMatchAtAJointMarksTheRunAndReportsIt) {
    auto* path = AddPath(StraightPathPoints(20000));
    auto left = AddChain(path, 1000, {KBallType::blue, KBallType::red, KBallType::red_slow});
    auto right = AddChain(path, 1000 + 3 * 640, {KBallType::red, KBallType::green});
    right->causeOfMovement = Cause::COMBOBACKWARD;
    right->MaxSpeed = -100;
    KMain::gameFlow = KMain::GameFlow::FORWARD;
    left->SetSetSpeedForward(30);
    path->chainOfAllBalls->DoCombo(path->chainOfAllBalls->First(), true, false);
    auto l = left->ToArray();
    auto r = right->ToArray();
    EXPECT_FALSE(l[0]->IsForDestroying);
    EXPECT_TRUE(l[1]->IsForDestroying && l[2]->IsForDestroying && r[0]->IsForDestroying);
    EXPECT_FALSE(r[1]->IsForDestroying);
    EXPECT_EQ(KRechainer::sums[KRechainer::MATCH3], 3);
    EXPECT_EQ(main->comboCounter, 1);
    EXPECT_EQ(right->causeOfMovement, Cause::NOMOVEMENT);
    EXPECT_EQ(left->causeOfMovement, Cause::BACKAFTERNOCOMBO);
    // The left chain recoils with the right chain's MaxSpeed of -100, which replaces its own
    // forward 30.
    EXPECT_EQ(left->chainSpeed(), -100);
}

// Red meets green at the joint, so the right chain's marble moves over to the left one, which then
// recoils. The emptied chain must answer with a count of 0 and a null first marble.
TEST_F(KChainOfChainsTest, NoMatchAtAJointJoinsTheChains) {
    auto* path = AddPath(StraightPathPoints(20000));
    auto left = AddChain(path, 1000, {KBallType::blue, KBallType::red});
    auto right = AddChain(path, 1000 + 2 * 640, {KBallType::green});
    KMain::gameFlow = KMain::GameFlow::FORWARD;
    path->chainOfAllBalls->DoCombo(path->chainOfAllBalls->First(), true, false);
    EXPECT_EQ(left->Count(), 3);
    EXPECT_EQ(right->Count(), 0);
    EXPECT_EQ(right->FirstBall(), nullptr);
    EXPECT_EQ(left->LastBall()->myChain(), left);
    EXPECT_EQ(left->causeOfMovement, Cause::BACKAFTERNOCOMBO);
    EXPECT_TRUE(KRechainer::isSomethingDestroyed);
}

}  // namespace

// The aiming line ends at the nearest marble whose centre lies within the hit radius of the
// ray's point at the marble's distance; a marble within the radius on each axis but not in
// distance is missed, and one behind the shooter too.
TEST_F(KChainOfChainsTest, TheAimingLineEndsAtTheNearestMarbleWithinItsRadius) {
    // The path serves just to create two marbles; the loop places their transforms by hand, and
    // {0, 50, 0} keeps one far from the ray.
    KLevelPath* path = AddPath(std::vector<KLevelPath::PathPoint>(2000, {0, 50, 0}));
    auto chain = AddChain(path, 100, {KBallType::red, KBallType::blue});
    KBall* a = chain->First()->Value();
    KBall* b = chain->First()->Next()->Value();
    constexpr float kMiss = KHighlighterLineShooter::noHitLength;
    // The cases bracket the hit radius: an offset of about 0.301 still hits and one of about 0.354
    // misses. The end is the marble's distance from the shooter, not its x: for {2, 0.3, 0} that
    // is sqrt(4 + 0.09), about 2.022, and it wins although that marble comes second in the chain.
    struct Case {
        Vector3 a, b;
        float end;  // along the ray
    } cases[] = {
        {{0, 0.2f, 0}, {0, 50, 0}, 0.2f},              // off the ray by 0.28 at its distance
        {{0, 0.25f, 0}, {0, 50, 0}, kMiss},            // 0.25 on each axis, 0.35 away
        {{3, 0.31f, 0}, {2, 0.3f, 0}, std::sqrt(4.09f)},  // the nearer of two
        {{3, 0, 0}, {5, 0, 0}, 3},
        {{2, 0.4f, 0}, {0, 50, 0}, kMiss},
        {{-2, 0, 0}, {0, 50, 0}, kMiss},  // behind
    };
    for (const auto& c : cases) {
        a->transform().SetPosition(c.a);
        b->transform().SetPosition(c.b);
        const Vector3 end = KHighlighterLineShooter::LineEnd({0, 0, 0}, {1, 0, 0});
        EXPECT_NEAR(end.x, c.end, 1e-5f) << c.a.x << "," << c.a.y << " / " << c.b.x << "," << c.b.y;
        EXPECT_EQ(end.y, 0);
    }
}
