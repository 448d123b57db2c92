/*
 * Checks the speed routines of a single chain: the opening slow-down, the recoil, the pull towards
 * a neighbour, and how a chain is copied or woken from standstill. A routine is bound to the chain
 * as a before and an after part, changes the speed step by step and unbinds itself when it reaches
 * its goal. Some tests call the two parts directly to watch the speed alone, others use Step,
 * which moves the marbles between them. The speeds also depend on static state in KMain, KChain
 * and KEndLevel, so the tests set what they rely on first.
 */
#include "gameplay/KChain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gameplay/KBall.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KEndLevel.h"
#include "support/MarbleLevelFixture.h"
#include "support/PathFixtures.h"

namespace {

using Cause = KChain::CauseOfMovement;
using Flow = KMain::GameFlow;

class KChainTest : public testsupport::MarbleLevelTest {
protected:
    void SetUp() override { path = AddPath(testsupport::StraightPathPoints(100000)); }

    // One fixed step of the path's chains: before-routines, movement, after-routines.
    void Step() {
        auto chains = path->chainOfAllBalls;
        for (auto* n = chains->First(); n; n = n->Next()) n->Value()->MyFixedUpdateBefore();
        chains->MoveAllBalls();
        for (auto* n = chains->First(); n; n = n->Next()) n->Value()->MyFixedUpdateAfter();
    }

    KLevelPath* path = nullptr;
};

// With two of three opening marbles created, five calls leave the speed at 505. Once the third
// exists, the speed drops by 10 a call: 495 down to 35 takes 47 calls, and the 48th would give 25
// but is held at 30.
TEST_F(KChainTest, TheOpeningSlowDownWaitsForTheOpeningMarblesAndEndsExactlyAtItsGoal) {
    auto chain = AddChain(path, 0, {KBallType::red});
    main->currentLevel.numberOfBallOnStartInit = 3;
    main->ballsCreated = 2;
    main->IsStartSlowDownOn = true;
    chain->SetSlowDownBEGINNING(505, 30);
    EXPECT_EQ(chain->causeOfMovement, Cause::FORWARD);
    for (int i = 0; i < 5; ++i) chain->MyFixedUpdateBefore();
    EXPECT_EQ(chain->chainSpeed(), 505);

    main->ballsCreated = 3;
    std::vector<int32_t> speeds;
    // The routine clears its own binding when done, which ends the loop; the cap of 100 guards
    // against one that never finishes.
    while (chain->myFixedUpdateBefore && speeds.size() < 100) {
        chain->MyFixedUpdateBefore();
        speeds.push_back(chain->chainSpeed());
        chain->MyFixedUpdateAfter();
    }
    ASSERT_EQ(speeds.size(), 48u);
    EXPECT_EQ(speeds.front(), 495);
    EXPECT_EQ(speeds[speeds.size() - 2], 35);
    EXPECT_EQ(speeds.back(), 30);
    EXPECT_TRUE(KChain::ballsEntered);
    EXPECT_FALSE(main->IsStartSlowDownOn);
    EXPECT_EQ(chain->myFixedUpdateAfter, nullptr);
    EXPECT_TRUE(chain->updateBeforeDelegateName.empty());
}

// A requested -200 is limited to -140. Each step then adds 20, so the eighth reads 20 and the
// ninth, which would be 40, stops at 30. After that the chain takes the speed and cause of the
// current game flow; for FORWARD the speed-up mode makes it 700.
TEST_F(KChainTest, ARecoilStartsNoFasterThanItsLimitAndThenFollowsTheGameFlow) {
    struct Case {
        Flow flow;
        int32_t speed;
        Cause cause;
    };
    KMain::SlowSpeed = 15;
    const Case cases[] = {
        {Flow::STANDING, 0, Cause::NOMOVEMENT},  {Flow::FORWARD, 700, Cause::FORWARD},
        {Flow::BACKWARD, -30, Cause::BACKWARD},  {Flow::SLOW, 15, Cause::SLOW},
        {Flow::MINORSLOW, 17, Cause::MINORSLOW},
    };
    main->isInSpeedUpMode = true;
    main->SpeedUpModeSpeed = 700;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.flow));
        KMain::gameFlow = c.flow;
        auto chain = AddChain(path, 50000, {KBallType::blue});
        chain->SetSetBackwardAfterNoCOMBO(-200, 30);
        EXPECT_EQ(chain->chainSpeed(), -140);
        EXPECT_EQ(chain->causeOfMovement, Cause::BACKAFTERNOCOMBO);
        std::vector<int32_t> speeds;
        while (chain->causeOfMovement == Cause::BACKAFTERNOCOMBO && speeds.size() < 50) {
            chain->MyFixedUpdateBefore();
            // The speed is read between the two parts because the after part of the last step
            // replaces the final 30 with the game flow's speed.
            speeds.push_back(chain->chainSpeed());
            chain->MyFixedUpdateAfter();
        }
        ASSERT_EQ(speeds.size(), 9u);
        EXPECT_EQ(speeds.front(), -120);
        EXPECT_EQ(speeds[7], 20);
        EXPECT_EQ(speeds.back(), 30);
        EXPECT_EQ(chain->chainSpeed(), c.speed);
        EXPECT_EQ(chain->causeOfMovement, c.cause);
        EXPECT_EQ(chain->myFixedUpdateBefore, nullptr);
    }
}

// The gap is the free space beyond touching distance. For 1000, the pulls of 20, 40 up to 180
// cover 900 in nine steps; a tenth pull of 200 would overshoot the 100 left, so the landing step
// is cut short. In a long gap, the fourteenth step would reach -280 and is clamped to -275.
TEST_F(KChainTest, AComboBackwardPullAcceleratesToItsClampAndLandsExactlyOnItsNeighbour) {
    struct Case {
        int32_t gap;
        int32_t behindSpeed;
    };
    const Case cases[] = {{1000, 0}, {30000, 0}, {30000, 30}};
    KMain::ComboBackwardDecreaseSpeed = 20;
    KMain::ComboBackwardMinSpeed = -275;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        // Removes the chains of the previous case, which would otherwise stand on the same stretch
        // of path.
        path->chainOfAllBalls->Clear();
        auto behind = AddChain(path, 1000, {KBallType::red, KBallType::red, KBallType::blue});
        auto pulled = AddChain(path, 1000 + 3 * 640 + c.gap, {KBallType::blue, KBallType::green});
        behind->SetChainSpeed(c.behindSpeed);
        pulled->SetComboBackward(KMain::ComboBackwardDecreaseSpeed, behind);
        EXPECT_EQ(pulled->chainSpeed(), 0);

        std::vector<int32_t> speeds;
        while (pulled->causeOfMovement == Cause::COMBOBACKWARD && speeds.size() < 1000) {
            Step();
            speeds.push_back(pulled->RawSpeed());
            if (pulled->causeOfMovement == Cause::COMBOBACKWARD) {
                // While the pull lasts, the marbles may touch but not overlap, even when the chain
                // behind moves towards the pulled one.
                ASSERT_GE(pulled->FirstBall()->positionInPath - behind->LastBall()->positionInPath, 640);
            }
        }
        ASSERT_GE(speeds.size(), 2u);
        EXPECT_EQ(pulled->FirstBall()->positionInPath - behind->LastBall()->positionInPath, 640);
        EXPECT_EQ(pulled->causeOfMovement, Cause::NOMOVEMENT);
        EXPECT_EQ(pulled->chainSpeed(), 0);
        EXPECT_EQ(pulled->myFixedUpdateBefore, nullptr);
        // Every step but the landing one pulls 20 harder, up to the clamp.
        int32_t expected = 0;
        for (size_t i = 0; i + 1 < speeds.size(); ++i) {
            expected = std::max(expected - 20, -275);
            EXPECT_EQ(speeds[i], expected) << "step " << i;
        }
        // MaxSpeed keeps the last full pull and not the shortened landing speed; DoCombo hands
        // this value on as the recoil.
        EXPECT_EQ(pulled->MaxSpeed, expected);
        if (c.gap > 20000) {
            EXPECT_EQ(expected, -275);
        }
        EXPECT_GT(speeds.back(), expected - 20);
    }
}

TEST_F(KChainTest, AComboBackwardPullWhosePartnerVanishedStops) {
    auto pulled = AddChain(path, 5000, {KBallType::red});
    {
        // The local pointer is the partner's owner, so the partner is gone when the block ends.
        // The pulled chain must notice this in its next step and stop where it is, at 5000.
        auto gone = std::make_shared<KChain>(path->chainOfAllBalls.get());
        pulled->SetComboBackward(20, gone);
    }
    Step();
    EXPECT_EQ(pulled->causeOfMovement, Cause::NOMOVEMENT);
    EXPECT_EQ(pulled->decrease, -1);
    EXPECT_EQ(pulled->FirstBall()->positionInPath, 5000);
}

// The setter records -45 as the last non-zero speed, and SetStop zeroes the speed without touching
// that record. Reading chainSpeed is therefore not passive: during the roll-in it restarts the
// chain forwards at 45, and during the rewind it restarts the path's last chain at -45.
TEST_F(KChainTest, TheSpeedGetterWakesStandingChainsDuringTheRollInAndTheRewind) {
    auto rear = AddChain(path, 1000, {KBallType::red});
    auto front = AddChain(path, 9000, {KBallType::blue});
    rear->SetChainSpeed(-45);
    rear->SetStop();  // bypasses the setter
    EXPECT_EQ(KChain::lastNonZeroState, -45);

    KEndLevel::endGameBallsEntering(true);
    EXPECT_EQ(rear->chainSpeed(), 45);
    EXPECT_EQ(KChain::lastNonZeroState, 45);
    KEndLevel::endGameBallsEntering(false);

    // Both chains are stopped again because the read above has already woken the rear one.
    rear->SetStop();
    front->SetStop();
    KMain::rewindActive(true);
    EXPECT_EQ(rear->chainSpeed(), 0);  // only the last chain of the path runs back
    EXPECT_EQ(front->chainSpeed(), -45);
    EXPECT_EQ(KChain::lastNonZeroState, -45);
    Step();
    EXPECT_EQ(front->FirstBall()->positionInPath, 9000 - 45);
    EXPECT_EQ(rear->FirstBall()->positionInPath, 1000);
}

// A copy keeps the cause, MaxSpeed and insertingRight, but previousCosA starts again from 0
// because it belongs to the old chain's progress. The third argument becomes the neighbour in both
// collidedChainLeft and chainToComboWith.
TEST_F(KChainTest, ACopyContinuesTheMovementAndRebindsItsModeByName) {
    auto behind = AddChain(path, 1000, {KBallType::red});
    auto pushed = AddChain(path, 5000, {KBallType::red});
    pushed->causeOfMovement = Cause::BALLINSERTING;
    pushed->SetSpeedUpInsertBall_Angle();
    pushed->previousCosA = 0.7;
    pushed->MaxSpeed = -80;
    pushed->insertingRight = true;

    KChain copy(path->chainOfAllBalls.get(), *pushed, behind);
    EXPECT_EQ(copy.causeOfMovement, Cause::BALLINSERTING);
    EXPECT_EQ(copy.updateBeforeDelegateName, "SetSpeedUpInsertBallUpdateBefore_Angle");
    EXPECT_EQ(copy.updateAfterDelegateName, "SetSpeedUpInsertBallUpdateAfter_Angle");
    EXPECT_NE(copy.myFixedUpdateBefore, nullptr);
    EXPECT_EQ(copy.previousCosA, 0.0);
    EXPECT_EQ(copy.MaxSpeed, -80);
    EXPECT_TRUE(copy.insertingRight);
    EXPECT_EQ(copy.collidedChainLeft.lock(), behind);
    EXPECT_EQ(copy.chainToComboWith.lock(), behind);

    KChain still(path->chainOfAllBalls.get(), *behind, nullptr);
    EXPECT_EQ(still.myFixedUpdateBefore, nullptr);
    EXPECT_TRUE(still.updateAfterDelegateName.empty());
    // An unknown name binds nothing and leaves the stored name empty, so name and routine stay in
    // agreement.
    still.SetDelegate("NoSuchRoutine");
    EXPECT_EQ(still.myFixedUpdateAfter, nullptr);
    EXPECT_TRUE(still.updateAfterDelegateName.empty());
}

// Adding a marble to a chain also resets its owner, so moving it needs no separate step to update
// myChain.
TEST_F(KChainTest, AddedMarblesBelongToTheChain) {
    auto chain = AddChain(path, 1000, {KBallType::red});
    auto other = path->chainOfAllBalls->NewChain();
    path->chainOfAllBalls->AddLast(other);
    KBall* ball = chain->FirstBall();
    EXPECT_EQ(ball->myChain(), chain);
    other->AddFirst(chain->RemoveFirst());
    EXPECT_EQ(ball->myChain(), other);
    EXPECT_EQ(other->myChainOfChains(), path->chainOfAllBalls);
    EXPECT_EQ(ball->GetLevelPath(), path);
}

// A cause is a set of bits, and each set bit adds its name with a leading space, so 1 | 4 | 16 =
// 21 gives three names. Zero has no bits but still gets a name of its own.
TEST(KChainNames, CausesAreWrittenInTheirLogOrder) {
    EXPECT_EQ(KChain::CauseOfMovementToString(0), " NOMOVEMENT");
    EXPECT_EQ(KChain::CauseOfMovementToString(1 | 4 | 16), " FORWARD BACKWARD BACKAFTERNOCOMBO");
    EXPECT_EQ(KChain::CauseOfMovementToString(64 | 2 | 32), " COMBOBACKWARD BALLINSERTED SLOW");
    EXPECT_EQ(KChain::CauseOfMovementToString(Cause::MINORSLOW), " MINORSLOW");
}

}  // namespace
