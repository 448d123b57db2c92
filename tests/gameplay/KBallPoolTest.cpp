/*
 * Checks the life cycle of a marble in the two pools, one feeding the path and one the shooter:
 * created parked, taken out with its state reset, handed back, dissolved if it is a colour marble,
 * then parked and queued again. Ids come from one counter shared by both pools, so the order in
 * which a test first asks for a pool decides which ids its marbles get. Dissolving runs over
 * frames, so such a return is complete only after the test has let frames pass.
 */
#include "gameplay/KBallPool.h"

#include <gtest/gtest.h>

#include <set>

#include "foundation/KGameSettings.h"
#include "gameplay/KBall.h"
#include "support/MarbleLevelFixture.h"
#include "support/PathFixtures.h"

namespace {

class KBallPoolTest : public testsupport::MarbleLevelTest {};

TEST_F(KBallPoolTest, AFreshPoolHoldsFiftyParkedMarblesInItsOwnState) {
    auto* path = KBallPool::InstancePath();
    auto* shooter = KBallPool::InstanceShooter();
    EXPECT_EQ(path->queue().Count(), 50);
    EXPECT_EQ(shooter->queue().Count(), 50);
    KBall* entering = path->TakeFromBallPool();
    KBall* shot = shooter->TakeFromBallPool();
    EXPECT_EQ(entering->ballState, KBall::BallState::WAITINGFORENTERING);
    EXPECT_EQ(shot->ballState, KBall::BallState::WAITINGFORSHOT);
    EXPECT_EQ(entering->transform().position(), KGameSettings::positionOfDeadBalls);
    EXPECT_FALSE(entering->InPool);
    EXPECT_EQ(entering->gameObject().parent(), main->BallsRoot);
    EXPECT_EQ(KBall::idCounter, 100);
    // The path pool is asked for first and numbers its fifty marbles 0 to 49, so the shooter pool
    // starts at 50. Swapping the first two calls of this test would swap these ids.
    EXPECT_EQ(entering->myId, 0);
    EXPECT_EQ(shot->myId, 50);
}

// The argument is a target size, not an amount to add: asking for 10 with 50 queued creates
// nothing, and asking for 100 twice creates only the missing 50 once.
TEST_F(KBallPoolTest, RequestsTopUpWithoutAddingUp) {
    auto* pool = KBallPool::InstancePath();
    pool->AddNewToBallPool(10);
    EXPECT_EQ(pool->queue().Count(), 50);
    pool->AddNewToBallPool(100);
    pool->AddNewToBallPool(100);
    EXPECT_EQ(pool->queue().Count(), 100);
    EXPECT_EQ(KBall::idCounter, 100);
}

TEST_F(KBallPoolTest, ATakeFirstTopsTheQueueUpToFifty) {
    auto* pool = KBallPool::InstancePath();
    std::set<KBall*> taken;
    for (int i = 0; i < 120; ++i) taken.insert(pool->TakeFromBallPool());
    EXPECT_EQ(taken.size(), 120u);
    EXPECT_EQ(pool->queue().Count(), 49);
    // The first take finds 50 queued and creates none. The other 119 each find 49 and create one
    // before taking, which gives 50 + 119 = 169 marbles, with 49 left in the queue.
    EXPECT_EQ(KBall::idCounter, 169);
}

TEST_F(KBallPoolTest, TakingClearsWhatThePlayLeftOnTheMarble) {
    auto* pool = KBallPool::InstancePath();
    KBall* ball = pool->TakeFromBallPool();
    ball->IsForDestroying = ball->gummy = ball->isSwapColor = ball->markedDetachDestruction = true;
    ball->frozen = 3;
    // A stone goes back into the queue at once, so no frames have to pass before the takes below.
    ball->Type(KBallType::ball_stone);
    pool->ReturnToBallPool(ball);
    // The queue is first in, first out. The returned marble stands behind the 49 that were still
    // waiting, and the marbles created by later top-ups line up behind it, so the fiftieth take
    // yields it again.
    for (int i = 0; i < 49; ++i) pool->TakeFromBallPool();
    ASSERT_EQ(pool->TakeFromBallPool(), ball);
    EXPECT_FALSE(ball->IsForDestroying || ball->gummy || ball->isSwapColor || ball->markedDetachDestruction);
    EXPECT_EQ(ball->frozen, 0);
    for (auto* part : {ball->powerUpSprite, ball->specialBallSprite, ball->ballShadowRoot, ball->dragonfly,
                       ball->rotationRoot})
        EXPECT_TRUE(part->activeSelf());
}

TEST_F(KBallPoolTest, AMarbleReturnedTwiceIsQueuedOnce) {
    auto* pool = KBallPool::InstancePath();
    KBall* ball = pool->TakeFromBallPool();
    ball->Type(KBallType::red);
    pool->ReturnToBallPool(ball);
    pool->ReturnToBallPool(ball);  // during its dissolve
    Frames(30);
    EXPECT_TRUE(ball->InPool);
    // One take left 49 and one return makes 50; a second entry for the same marble would show as
    // 51 and could later hand one marble to two users.
    EXPECT_EQ(pool->queue().Count(), 50);
    pool->ReturnToBallPool(ball);  // after it
    EXPECT_EQ(pool->queue().Count(), 50);
}

TEST_F(KBallPoolTest, ColourMarblesDissolveFirstOthersReturnAtOnce) {
    auto* pool = KBallPool::InstancePath();
    KBall* stone = pool->TakeFromBallPool();
    KBall* slow = pool->TakeFromBallPool();
    stone->Type(KBallType::ball_stone);
    slow->Type(KBallType::red_slow);
    // Both marbles still sit at the parking position after being taken, so they are moved away
    // first; otherwise the position checks below would pass without any parking.
    stone->transform().SetPosition({1, 1, 1});
    slow->transform().SetPosition({1, 1, 1});

    pool->ReturnToBallPool(stone);
    pool->ReturnToBallPool(slow);
    EXPECT_TRUE(stone->InPool);
    EXPECT_FALSE(stone->rotationRoot->activeSelf());
    EXPECT_EQ(stone->transform().position(), KGameSettings::positionOfDeadBalls);
    // While it dissolves, the marble counts as neither pooled nor hidden, so its picture stays
    // visible until the end.
    EXPECT_FALSE(slow->InPool);
    EXPECT_TRUE(slow->rotationRoot->activeSelf());

    Frames(30);  // four units of dissolve a second
    EXPECT_TRUE(slow->InPool);
    EXPECT_FALSE(slow->rotationRoot->activeSelf());
    EXPECT_FLOAT_EQ(slow->material.Dissolve, 1.0f);
    EXPECT_EQ(slow->transform().position(), KGameSettings::positionOfDeadBalls);
}

TEST_F(KBallPoolTest, ReturningStripsMarkersAndHidesAttachedEffects) {
    auto* pool = KBallPool::InstancePath();
    KBall* ball = pool->TakeFromBallPool();
    ball->Type(KBallType::ball_gem);
    auto* firefly = engine::GameObject::Create("Firefly", &ball->gameObject());
    ball->fireflySprite = firefly->handle();
    ball->IsSpecialEffectAttached = true;
    auto* effect = engine::GameObject::Create("Sparks", ball->rotationRoot);
    pool->ReturnToBallPool(ball);
    // The removal of the attached objects is checked only after a frame has passed.
    Frames(1);
    EXPECT_FALSE(ball->fireflySprite);
    EXPECT_FALSE(ball->IsSpecialEffectAttached);
    // The effect's own flag is checked, so hiding just its parent, the rotation root, would not be
    // enough.
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_TRUE(ball->ballMeshRenderer->activeSelf());
    for (auto* part : {ball->powerUpSprite, ball->specialBallSprite, ball->ballShadowRoot, ball->dragonfly})
        EXPECT_FALSE(part->activeSelf());
}

TEST_F(KBallPoolTest, AfterTheLevelDropsThePoolsReturnsOnlyPark) {
    KBall* ball = KBallPool::InstancePath()->TakeFromBallPool();
    ball->Type(KBallType::blue);
    KBallPool::InstancePath()->ReturnToBallPool(ball);  // dissolving
    KBallPool::ClearAndDropBoth();
    // The dissolve started before the pools were dropped, and it must still end by parking the
    // marble.
    Frames(30);
    EXPECT_EQ(ball->transform().position(), KGameSettings::positionOfDeadBalls);

    auto* fresh = KBallPool::InstancePath();
    EXPECT_EQ(fresh->queue().Count(), 50);
    // After Clear the pool no longer accepts marbles into its queue: the stone returned below is
    // parked, but the count stays 0.
    fresh->Clear();
    KBall* stone = KBallPool::InstanceShooter()->TakeFromBallPool();
    stone->Type(KBallType::ball_stone);
    fresh->ReturnToBallPool(stone);
    EXPECT_EQ(fresh->queue().Count(), 0);
    EXPECT_EQ(stone->transform().position(), KGameSettings::positionOfDeadBalls);
}

TEST_F(KBallPoolTest, AMarbleOnAPathLeavesItsPositionToThePath) {
    auto* path = AddPath(testsupport::StraightPathPoints(5000));
    auto chain = AddChain(path, 1234, {KBallType::ball_stone});
    KBallPool::InstancePath()->ReturnToBallPool(chain->FirstBall());
    // For a marble on a path the return records its path index, here the chain's start index 1234.
    EXPECT_EQ(path->indexOfLastDestroyedBall, 1234);
}

}  // namespace
