/*
 * Checks how KRechainer splits chains after marbles burst, scores the burst and triggers special
 * marbles, and how KChainChecker finds matches and losses that remain. Marbles are first marked
 * with IsForDestroying and reported through SomethingDestroyed; RechainWithoutDestroyedBalls_All
 * then consumes both in one step. Marks without a report have no effect on the chains. Chains and
 * their marbles are listed in path order, from the rear to the front. Much of the state is static,
 * so tests that loop over cases call ResetLevelState before each one.
 */
#include "gameplay/KRechainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/KBall.h"
#include "gameplay/KChainChecker.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KLevelTimer.h"
#include "gameplay/LevelStatsForQuest.h"
#include "support/MarbleLevelFixture.h"
#include "support/PathFixtures.h"

namespace {

using testsupport::StraightPathPoints;
using Cause = KChain::CauseOfMovement;
using Flow = KMain::GameFlow;
using T = KBallType;

class RechainerTest : public testsupport::MarbleLevelTest {
protected:
    RechainerTest() {
        hud = AddHUD();
        // The rechain step adds the burst marbles to these statistics, which the tests read back.
        main->stats = std::make_shared<LevelStatsForQuest>();
        path = AddPath(StraightPathPoints(20000));
        KMain::GF(Flow::FORWARD);
    }

    // Marks the marbles at these indices of the chain as burst, the way the match rule does.
    static void Burst(KChain& chain, const std::vector<size_t>& indices) {
        // Indices count from the rear. The array is taken once and the step runs later, so marking
        // one marble does not shift the index of another.
        auto balls = chain.ToArray();
        for (size_t i : indices) balls[i]->IsForDestroying = true;
        // The count goes in as a match, and the first index gives the position of the report, so
        // the list must not be empty. Nothing checks that the marbles share a colour, which lets
        // tests burst any group.
        KRechainer::SomethingDestroyed(static_cast<int32_t>(indices.size()), 0, 0,
                                       balls[indices.front()]->transform().position());
    }

    // The reference stays valid only while the path's list still holds the chain, so fetch it
    // again after another rechain step. at() throws if fewer chains exist than the test expects.
    KChain& OnlyChain(size_t index) const {
        auto chains = path->chainOfAllBalls->ToArray();
        return *chains.at(index);
    }

    KHUD* hud = nullptr;
    KLevelPath* path = nullptr;
};

TEST_F(RechainerTest, ABurstInTheMiddleLeavesAMovingRearAndAStandingFront) {
    auto chain = AddChain(path, 3000, {T::blue, T::green, T::red, T::red, T::red, T::yellow, T::purple});
    // Gives the chain a speed, a goal speed and an update delegate, so the test can see that all
    // three pass to the rear piece.
    chain->SetSlowDownBEGINNING(200, 30);
    main->collidedBallsChain = chain;
    // Removing indices 2 to 4 from seven marbles leaves 0 and 1 as the rear piece and 5 and 6 as
    // the front piece.
    Burst(*chain, {2, 3, 4});
    KRechainer::RechainWithoutDestroyedBalls_All();

    EXPECT_EQ(ChainTypes(path), (std::vector<std::vector<T>>{{T::blue, T::green}, {T::yellow, T::purple}}));
    KChain& rear = OnlyChain(0);
    KChain& front = OnlyChain(1);
    EXPECT_EQ(rear.RawSpeed(), 200);
    EXPECT_EQ(rear.causeOfMovement, Cause::FORWARD);
    EXPECT_EQ(rear.updateBeforeDelegateName, "SetSlowDownBEGINNINGUpdateBefore");
    EXPECT_EQ(rear.goalSpeed, 30);
    // The front piece has nothing pushing it any more, so it loses the speed, the cause and the
    // delegate.
    EXPECT_EQ(front.RawSpeed(), 0);
    EXPECT_EQ(front.causeOfMovement, Cause::NOMOVEMENT);
    EXPECT_EQ(front.myFixedUpdateBefore, nullptr);
    // The hit chain now means the piece that carries its movement on.
    EXPECT_EQ(main->collidedBallsChain.get(), &rear);
    // Each marble points back to its chain; a pointer left on the chain from before the split
    // would send later changes to the wrong one.
    for (KBall* ball : rear.ToArray()) EXPECT_EQ(ball->myChain().get(), &rear);

    // Scored once, as a burst of three with no combo; counted in the statistics.
    EXPECT_EQ(main->scoreInCurrentLevel, 150);
    EXPECT_TRUE(main->somethingDestroyedSB);
    EXPECT_EQ(main->stats->allDestroyedBalls, (std::vector<T>{T::red, T::red, T::red}));
    // The step clears the report and its sums, otherwise the next step would score the same burst
    // again.
    EXPECT_FALSE(KRechainer::isSomethingDestroyed);
    EXPECT_EQ(KRechainer::sums[KRechainer::MATCH3], 0);
}

TEST_F(RechainerTest, BurstsAtTheFrontOrOfAWholeChain) {
    struct Case {
        std::string name;
        std::vector<size_t> burst;
        std::vector<std::vector<T>> left;
    };
    // A burst at either end leaves one piece, and a burst of all five leaves nothing. The rear
    // case marks only two marbles of different colours, since the rechain step takes the marks as
    // given.
    const std::vector<Case> cases = {
        {"front", {2, 3, 4}, {{T::blue, T::green}}},
        {"rear", {0, 1}, {{T::red, T::red, T::red}}},
        {"all", {0, 1, 2, 3, 4}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetLevelState();
        // The statistics, path and chain are made after the reset, so that each case begins with
        // its own.
        main->stats = std::make_shared<LevelStatsForQuest>();
        path = AddPath(StraightPathPoints(20000));
        auto chain = AddChain(path, 3000, {T::blue, T::green, T::red, T::red, T::red});
        chain->SetSetSpeedForward(30);
        Burst(*chain, c.burst);
        KRechainer::RechainWithoutDestroyedBalls_All();
        EXPECT_EQ(ChainTypes(path), c.left);
    }
}

TEST_F(RechainerTest, AnInsertedChainIsRebuiltAtRest) {
    // This chain lies behind the one being split, so after the burst the list is yellow, blue,
    // green and index 1 is the rear piece of the split.
    AddChain(path, 1000, {T::yellow});
    auto chain = AddChain(path, 3000, {T::blue, T::red, T::green});
    chain->causeOfMovement = Cause::BALLINSERTED;
    chain->SetChainSpeed(30);
    Burst(*chain, {1});
    KRechainer::RechainWithoutDestroyedBalls_All();
    ASSERT_EQ(path->chainOfAllBalls->Count(), 3);
    // With the cause BALLINSERTED the rear piece does not keep its speed of 30, unlike a chain
    // that was moving forward by itself.
    EXPECT_EQ(OnlyChain(1).causeOfMovement, Cause::NOMOVEMENT);
    EXPECT_EQ(OnlyChain(1).RawSpeed(), 0);
}

TEST_F(RechainerTest, AMarbleOffThePathGoesBackToThePoolUnscored) {
    auto chain = AddChain(path, 3000, {T::blue, T::red});
    // A position of -1 puts the marble off the path; it is removed but neither scored nor counted.
    chain->FirstBall()->positionInPath = -1;
    chain->FirstBall()->IsForDestroying = true;
    // The report with zero counts is still needed: without any report the step would leave the
    // marked marble in place.
    KRechainer::SomethingDestroyed(0, 0, 0, {});
    KRechainer::RechainWithoutDestroyedBalls_All();
    EXPECT_EQ(ChainTypes(path), (std::vector<std::vector<T>>{{T::red}}));
    EXPECT_EQ(main->scoreInCurrentLevel, 0);
    EXPECT_FALSE(main->somethingDestroyedSB);
    EXPECT_TRUE(main->stats->allDestroyedBalls.empty());
}

TEST_F(RechainerTest, WithoutAReportTheStepRefreshesSpeedsInstead) {
    KChain::ballsEntered = true;
    auto chain = AddChain(path, 3000, {T::blue, T::red});
    chain->SetSetSpeedForward(5);
    // The marble is marked but SomethingDestroyed is not called. The chain object and both marbles
    // therefore stay, and the step sets the speed from 5 to ForwardSpeed.
    chain->FirstBall()->IsForDestroying = true;
    KRechainer::RechainWithoutDestroyedBalls_All();
    EXPECT_EQ(path->chainOfAllBalls->First()->Value(), chain);
    EXPECT_EQ(chain->Count(), 2);
    EXPECT_EQ(chain->RawSpeed(), KMain::ForwardSpeed);
}

TEST_F(RechainerTest, OfTwoSpecialMarblesTheLastInPathOrderTriggers) {
    auto timer = engine::GameObject::Create("Timer")->AddComponent<KLevelTimer>();
    timer->timeNoBoosterBlocking = 10;
    main->timerInstance = timer->handle<KLevelTimer>();
    // The reverse marble is at index 0 and the slow one at index 3. Both burst in the same step,
    // and the one nearer the front decides, so SLOW becomes active and not REVERSE.
    auto chain = AddChain(path, 3000, {T::red_reverse, T::red, T::red, T::blue_slow, T::blue, T::blue});
    Burst(*chain, {0, 1, 2, 3, 4, 5});
    KRechainer::RechainWithoutDestroyedBalls_All();
    EXPECT_EQ(KMain::powerUpActive, KMain::PowerUpType::SLOW);
    EXPECT_EQ(KMain::gameFlow, Flow::SLOW);
    EXPECT_FLOAT_EQ(main->powerUpTimeLeft, 16.0f);
    // The remembered type goes back to any, so the next burst does not trigger the same power-up
    // again.
    EXPECT_EQ(KRechainer::specialBehaviourType, T::any);
}

TEST_F(RechainerTest, PowerUpsOfDestroyedMarbles) {
    struct Case {
        std::string name;
        T type;
        KMain::PowerUpType already;
        bool speedUp;
        KMain::PowerUpType active;
        Flow flow;
        int32_t firstSpeed;
        int32_t lastSpeed;
    };
    using P = KMain::PowerUpType;
    // Reverse drives the front chain and stops the rear one, while slow sets the speed of the rear
    // chain. A power-up already active, or the speed-up mode, keeps the new one out, and the rear
    // chain then holds its speed of 30.
    const std::vector<Case> cases = {
        {"reverse", T::green_reverse, P::NO, false, P::REVERSE, Flow::BACKWARD, 0, KMain::BackwardSpeed},
        {"slow", T::red_slow, P::NO, false, P::SLOW, Flow::SLOW, KMain::SlowSpeed, 0},
        {"stop", T::blue_stop, P::NO, false, P::STOP, Flow::STANDING, 0, 0},
        {"slow while reverse", T::red_slow, P::REVERSE, false, P::REVERSE, Flow::FORWARD, 30, 0},
        {"in speed-up mode", T::red_stop, P::NO, true, P::NO, Flow::FORWARD, 30, 0},
        {"a plain colour", T::red, P::NO, false, P::NO, Flow::FORWARD, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetLevelState();
        path = AddPath(StraightPathPoints(20000));
        auto first = AddChain(path, 1000, {T::yellow});
        auto last = AddChain(path, 5000, {T::purple});
        first->SetSetSpeedForward(30);
        KMain::GF(Flow::FORWARD);
        // Only the power-up is preset, not the flow. In the case with REVERSE already active the
        // flow therefore stays FORWARD, which shows that the marble changed nothing.
        KMain::powerUpActive = c.already;
        main->IsInSpeedUpMode(c.speedUp);
        KRechainer::HandleSpecialBehaviour(c.type, {});
        EXPECT_EQ(KMain::powerUpActive, c.active);
        EXPECT_EQ(KMain::gameFlow, c.flow);
        EXPECT_EQ(first->RawSpeed(), c.firstSpeed);
        EXPECT_EQ(last->RawSpeed(), c.lastSpeed);
    }
}

TEST_F(RechainerTest, ARewindMarbleSendsTheChainsBackAndRestartsTheLevel) {
    auto first = AddChain(path, 1000, {T::yellow});
    auto last = AddChain(path, 5000, {T::purple});
    first->SetSetSpeedForward(30);
    // Both flags are raised beforehand so that the test can see the rewind clear them.
    KEndLevel::endGame = true;
    KMain::isGamePaused = true;
    KRechainer::HandleSpecialBehaviour(T::rewind_ball, {});
    EXPECT_EQ(KMain::gameFlow, Flow::BACKWARD);
    EXPECT_TRUE(KMain::rewindActive());
    EXPECT_EQ(main->rewindCounter, 1);
    // As with reverse, the front chain gets the backward speed and the rear one stops.
    EXPECT_EQ(first->RawSpeed(), 0);
    EXPECT_EQ(last->RawSpeed(), KMain::RewindSpeed);
    EXPECT_FALSE(KEndLevel::endGame);
    EXPECT_FALSE(KMain::isGamePaused);
}

TEST_F(RechainerTest, TheReportsOfAStepAreSummedPerKind) {
    KRechainer::SomethingDestroyed(3, 0, 0, {3, 0, 0});
    KRechainer::SomethingDestroyed(0, 2, 5, {4, 4, 0});
    KRechainer::SomethingDestroyed(4, 0, 0, {8, 0, 0});
    KRechainer::SomethingDestroyed(0, 0, 0, {9, 9, 9});
    // Matches add up to 3 + 4 = 7 and specials to 2. The 5 passed as third argument of the second
    // report does not appear in the third sum.
    EXPECT_EQ(KRechainer::sums, (std::array<int32_t, 3>{7, 2, 0}));
    // Each kind keeps the position of its latest report with a count above zero, so the empty
    // report at 9, 9, 9 moves neither.
    EXPECT_EQ(KRechainer::poss[KRechainer::MATCH3], (engine::Vector3{8, 0, 0}));
    EXPECT_EQ(KRechainer::poss[KRechainer::SPECIAL], (engine::Vector3{4, 4, 0}));
}

// ---- The chain checker -----------------------------------------------------------------------

class ChainCheckerTest : public RechainerTest {};

TEST_F(ChainCheckerTest, OverlappingChainsTheMeetingRulesMissedAreMatched) {
    struct Case {
        bool handled;
        bool flag;
        bool burst;
    };
    // A pair already marked as handled is skipped unless the flag is true; a pair not yet handled
    // is checked even without it.
    for (const Case& c : std::vector<Case>{{false, false, true}, {true, false, false}, {true, true, true}}) {
        ResetLevelState();
        path = AddPath(StraightPathPoints(20000));
        // The two reds at the front of this chain and the red at the rear of the next make a match
        // of three across the gap.
        auto left = AddChain(path, 3000, {T::blue, T::red, T::red});
        AddChain(path, 4800, {T::red, T::green});
        KMain::collisionHandled = {c.handled, false};
        KChainChecker::CheckOrder(*path->chainOfAllBalls, c.flag);
        EXPECT_EQ(KRechainer::sums[KRechainer::MATCH3] == 3, c.burst);
    }
}

TEST_F(ChainCheckerTest, InsertingChainsAreNotChecked) {
    auto left = AddChain(path, 3000, {T::blue, T::red, T::red});
    auto right = AddChain(path, 4800, {T::red, T::green});
    // The front chain is still being inserted into, so the same layout that matches in the test
    // above must report nothing.
    right->causeOfMovement = Cause::BALLINSERTING;
    KChainChecker::CheckOrder(*path->chainOfAllBalls, false);
    EXPECT_FALSE(KRechainer::isSomethingDestroyed);
    // Once the level has ended, only the chain behind must be settled.
    KEndLevel::endGame = true;
    KChainChecker::CheckOrder(*path->chainOfAllBalls, false);
    EXPECT_EQ(KRechainer::sums[KRechainer::MATCH3], 3);
}

TEST_F(ChainCheckerTest, AMarbleInTheHoleLosesTheLevelUnlessPaused) {
    AddChain(path, 3000, {T::blue});
    KChainChecker::CheckEverything(*path->chainOfAllBalls);
    EXPECT_FALSE(KEndLevel::endGame);

    KEndLevel::BallLeftPath = true;
    KMain::isGamePaused = true;
    // While paused, the check must leave BallLeftPath set. The third call below finds it still
    // raised and ends the level without it being set again.
    KChainChecker::CheckEverything(*path->chainOfAllBalls);
    EXPECT_FALSE(KEndLevel::endGame);

    KMain::isGamePaused = false;
    KChainChecker::CheckEverything(*path->chainOfAllBalls);
    EXPECT_TRUE(KEndLevel::endGame);
    EXPECT_EQ(KEndLevel::endGameCause, KEndLevel::EndGameCause::LOOSE);
}

TEST_F(ChainCheckerTest, TidyingHelpers) {
    // One empty chain goes before the kept one and one after it, so that removal is tried at both
    // ends of the list.
    path->chainOfAllBalls->AddLast(path->chainOfAllBalls->NewChain());
    auto kept = AddChain(path, 3000, {T::blue, T::red});
    path->chainOfAllBalls->AddLast(path->chainOfAllBalls->NewChain());
    // Opens a gap between the two marbles. CheckBallDistances has to pull the front one back to
    // exactly one marble size ahead of the rear one at 3000.
    kept->LastBall()->positionInPath = 9000;
    KChainChecker::CheckEmptyChains(*path->chainOfAllBalls);
    ASSERT_EQ(path->chainOfAllBalls->Count(), 2);
    EXPECT_EQ(path->chainOfAllBalls->First()->Value(), kept);
    KChainChecker::CheckBallDistances(*path->chainOfAllBalls);
    EXPECT_EQ(kept->LastBall()->positionInPath, 3000 + KMain::GetBallSizeInPath());
}

}  // namespace
