/*
 * Checks what a mine does when a shot strikes it, when a shot comes to rest beside it and when a
 * marble is turned into one. The tests lay out chains of marbles, set a mine off through a game
 * step, Explode, CheckMine or DoCombo, and compare what is left on the path. A blast has two
 * stages: the mine is marked for destroying at once, while its neighbours burst after a delay, so
 * half a second is played before the final chains are read. The fixture also records the type in
 * each destroy message, so that bursts can be counted by colour.
 */
#include "gameplay/specials/KMine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/Notifier.h"
#include "foundation/messages/MarbleDestroyedMessage.h"
#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KRechainer.h"
#include "gameplay/KShooter.h"
#include "support/SpecialMarbleFixture.h"

namespace {

using T = KBallType;
using Kinds = std::vector<std::vector<T>>;

class KMineTest : public testsupport::SpecialMarbleTest {
protected:
    // With a mine average of 0, and no mine placed by a lucky streak, CheckMine returns false. The
    // tests that need a level without mines set the value back to 0 themselves.
    KMineTest() {
        main->currentLevel.mineAverageShow = 3;
        destroyed =
            CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::MarbleDestroyedMessage>(
                [this](const auto& message) { burst.push_back(message.MarbleType); });
    }

    int Bursts(T type) const { return static_cast<int>(std::count(burst.begin(), burst.end(), type)); }

    std::vector<T> burst;
    // Declared after burst, so it is destroyed first: members go in reverse order, and the
    // callback writes into burst through the captured pointer.
    CustomEventSystem::Subscription destroyed;
};

TEST_F(KMineTest, APlainShotIntoAMineEndsTheShotPaysTheStrikeOnceAndClearsTheArea) {
    Chains({{T::green, T::red, T::mine_ball, T::red, T::blue}});
    KBall* mine = Ball(0, 2);
    const engine::Vector3 at = mine->transform().position();
    // Yellow occurs nowhere in the chain, so a yellow burst counted below can only be the shot.
    KBall* shot = Shoot(T::yellow, {at.x, at.y + 0.55f, -3});

    Step();
    // The shot is over at once: the marble burst and went back to the shooter's pool.
    EXPECT_EQ(main->shooterFlyingBall, nullptr);
    EXPECT_EQ(Bursts(T::yellow), 1);
    EXPECT_EQ(main->strikeCounter, 1);
    // The mine went with the rebuild; its neighbours burst a moment later.
    EXPECT_EQ(ChainTypes(path), (Kinds{{T::green, T::red}, {T::red, T::blue}}));

    Play(0.5f);
    // The delay is over by now: the red marble on each side of the mine is gone, which makes the
    // two red bursts.
    EXPECT_EQ(ChainTypes(path), (Kinds{{T::green}, {T::blue}}));
    EXPECT_EQ(Bursts(T::yellow), 1) << "the shot must not collide again";
    EXPECT_EQ(Bursts(T::red), 2);
    EXPECT_EQ(main->strikeCounter, 1) << "the strike bonus is paid once";
    EXPECT_TRUE(shot->InPool);
}

TEST_F(KMineTest, AHitReportsTheShotAndTheNeighboursAsSpecialDestructions) {
    Chains({{T::green, T::red, T::mine_ball, T::red, T::blue}});
    KBall* shot = Shoot(T::yellow, Ball(0, 2)->transform().position());
    KMine::Explode(shot, ChainNode(0)->Value()->Find(Ball(0, 2)));
    // The three are the shot and the two red marbles beside the mine. The neighbours are counted
    // at the hit, although they burst later.
    EXPECT_EQ(KRechainer::sums[KRechainer::SPECIAL], 3);
    EXPECT_TRUE(KRechainer::isSomethingDestroyed);
    EXPECT_TRUE(Ball(0, 2)->IsForDestroying);
    // The neighbours are only asked to burst after the delay.
    EXPECT_FALSE(Ball(0, 1)->IsForDestroying);
}

struct WalkCase {
    std::string name;
    std::vector<T> chain;
    size_t hit;
    int frozenIndex;  // -1: none
    std::vector<std::vector<T>> left;
};

TEST_F(KMineTest, TheExplosionWalksThroughMinesAndStopsAtAnythingElse) {
    // In the first case the hit is at index 3 and the mines fill 2 to 4. The walk runs both ways
    // through them and takes one marble beyond each end, red at 1 and green at 5, so blue and
    // yellow stay as two chains.
    const std::vector<WalkCase> cases = {
        {"three mines hit in the middle",
         {T::blue, T::red, T::mine_ball, T::mine_ball, T::mine_ball, T::green, T::yellow},
         3,
         -1,
         {{T::blue}, {T::yellow}}},
        {"a stone ends the walk and stays",
         {T::red, T::mine_ball, T::ball_stone, T::green},
         1,
         -1,
         {{T::ball_stone, T::green}}},
        {"a frozen neighbour loses a layer and stays",
         {T::red, T::green, T::mine_ball, T::blue},
         2,
         1,
         {{T::red, T::green}}},
        {"at the end of a chain", {T::mine_ball, T::green, T::blue}, 0, -1, {{T::blue}}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new chain list for each case, so that ChainNode(0) is the chain laid here and not a
        // remainder of the last case.
        path->chainOfAllBalls = std::make_shared<KChainOfChains>(path);
        Chains({c.chain});
        KBall* frozen = c.frozenIndex >= 0 ? Ball(0, static_cast<size_t>(c.frozenIndex)) : nullptr;
        if (frozen) frozen->frozen = 1;
        // No shot takes part here: the blast starts from the mine's node alone.
        KMine::Explode(nullptr, ChainNode(0)->Value()->Find(Ball(0, c.hit)));
        Play(0.5f);
        EXPECT_EQ(ChainTypes(path), c.left);
        if (frozen) {
            EXPECT_EQ(frozen->frozen, 0);
        }
    }
}

struct JointCase {
    std::string name;
    Kinds chains;
    bool after;
    Kinds left;
};

TEST_F(KMineTest, AShotComingToRestBesideAMineSetsItOff) {
    // The shot is the blue marble at the joint; the marble it hit is the yellow one.
    const std::vector<JointCase> cases = {
        {"after the hit marble",
         {{T::green, T::yellow}, {T::blue, T::mine_ball, T::mine_ball, T::red, T::green}},
         true,
         {{T::green, T::yellow}, {T::green}}},
        {"before the hit marble",
         {{T::green, T::red, T::mine_ball, T::blue}, {T::yellow, T::green}},
         false,
         {{T::green}, {T::yellow, T::green}}},
        {"no mine beyond the shot",
         {{T::green, T::yellow}, {T::blue, T::red, T::mine_ball}},
         true,
         {{T::green, T::yellow, T::blue, T::red, T::mine_ball}}},
    };
    for (const JointCase& c : cases) {
        SCOPED_TRACE(c.name);
        path->chainOfAllBalls = std::make_shared<KChainOfChains>(path);
        main->strikeCounter = 0;
        Chains(c.chains);
        // The joint lies between the last marble of chain 0 and the first of chain 1. A shot
        // resting after the hit marble is therefore the first of chain 1, otherwise the last of
        // chain 0.
        KBall* shot = c.after ? Ball(1, 0) : ChainNode(0)->Value()->LastBall();
        KBall* hit = c.after ? ChainNode(0)->Value()->LastBall() : Ball(1, 0);
        RestedShot(shot, hit, c.after);
        path->chainOfAllBalls->DoCombo(ChainNode(0), false, false);
        Play(0.5f);
        EXPECT_EQ(ChainTypes(path), c.left);
        // Only the case without a mine beside the shot ends in one chain: the two chains join and
        // no strike is counted. Where two chains are left, a mine went off and counted one strike.
        EXPECT_EQ(main->strikeCounter, c.left.size() == 1 ? 0 : 1);
    }
}

TEST_F(KMineTest, TheJointCheckNeedsMinesInTheLevel) {
    main->currentLevel.mineAverageShow = 0;
    Chains({{T::green, T::yellow}, {T::blue, T::mine_ball, T::red}});
    RestedShot(Ball(1, 0), Ball(0, 1), true);
    // The mine lies right beside the shot, so only the level's settings hold it back. The same
    // joint is checked again below with the streak flag set.
    EXPECT_FALSE(KMine::CheckMine(ChainNode(0), true));
    EXPECT_FALSE(Ball(1, 1)->IsForDestroying);

    // Mines a lucky streak placed count as well.
    main->mineInsertedInLvlOutsidePLB = true;
    EXPECT_TRUE(KMine::CheckMine(ChainNode(0), true));
    EXPECT_TRUE(Ball(1, 1)->IsForDestroying);
}

TEST_F(KMineTest, MinesALuckyStreakMakesOnThePathGoOffOnALevelWithoutMines) {
    main->currentLevel.mineAverageShow = 0;
    Chains({{T::green, T::yellow}, {T::blue, T::red, T::red}});
    KMine::MakeMineFromBall(*Ball(1, 1));
    main->mineInsertedInLvlOutsidePLB = true;
    RestedShot(Ball(1, 0), Ball(0, 1), true);
    EXPECT_TRUE(KMine::CheckMine(ChainNode(0), true));
    EXPECT_TRUE(Ball(1, 1)->IsForDestroying);
}

TEST_F(KMineTest, AMarbleMadeAMineCarriesOneGraphicAndKeepsItsPaintedLook) {
    Chains({{T::red}});
    KBall* ball = Ball(0, 0);
    KMine::MakeMineFromBall(*ball);
    // The second call must leave the marble with a single graphic, which is counted after the next
    // frame.
    KMine::MakeMineFromBall(*ball);
    EXPECT_EQ(ball->Type(), T::mine_ball);
    EXPECT_TRUE(ball->IsSpecialEffectAttached);
    Frames(1);
    EXPECT_EQ(ball->gameObject().GetComponentsInChildren<KMine>(true).size(), 1u);
    ASSERT_NE(ball->rotationRoot, nullptr);
    EXPECT_TRUE(ball->rotationRoot->activeSelf()) << "no mine template: the marble's body shows the mine";

    // Back in the pool the marble is a plain marble again: the mine's graphic goes with it.
    KBallPool::InstancePath()->ReturnToBallPool(ball);
    Frames(1);
    EXPECT_TRUE(ball->gameObject().GetComponentsInChildren<KMine>(true).empty());
    EXPECT_FALSE(ball->IsSpecialEffectAttached);
}

}  // namespace
