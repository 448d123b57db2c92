#include "gameplay/specials/KDragonfly.h"

#include <gtest/gtest.h>

#include <vector>

#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KLevelTimer.h"
#include "gameplay/specials/KDragonFlyBall.h"
#include "support/MarbleLevelFixture.h"
#include "support/PathFixtures.h"

namespace {

using T = KBallType;

// The dragonfly decision of a new marble, on a level with `count` dragonflies over 60 s.
class KDragonflyTest : public testsupport::MarbleLevelTest {
protected:
    KDragonflyTest() {
        path = AddPath(testsupport::StraightPathPoints(20000));
        main->currentLevel.levelIndex = 12;
        main->currentLevel.timeForInsertingBalls = 60;
        main->currentLevel.dragonflyToCollect = 3;
        KDragonfly::randomGenerator() = engine::Random(7);
        KDragonfly::numberBallsBeforeDragonfly = 10;
        KDragonfly::InitAverageShow(main->currentLevel);
        KDragonfly::ResetTimer();
        main->dragonflyEntered = 0;
        main->ballsCreated = 0;
        ball = KBallPool::InstancePath()->TakeFromBallPool();
    }
    ~KDragonflyTest() override {
        KDragonfly::dragonflyAverageShow = 0;
        KDragonfly::numberBallsBeforeDragonfly = 10;
        KLevelPath::createdBallIsPredefined = false;
        KLevelPath::hasReversedBalls = false;
    }

    void Advance(float seconds) { main->TimerInstance()->timeFORWARD = seconds; }

    // The next marble of the feed, offered as the insertion routine does.
    bool Offer(T type = T::red) {
        ++main->ballsCreated;
        if (ball->Type() == T::ball_dragonFly) KBallPool::InstancePath()->ReturnToBallPool(ball);
        if (ball->InPool) ball = KBallPool::InstancePath()->TakeFromBallPool();
        ball->SetBallTexture(type);
        ball->IsSpecialEffectAttached = false;
        return KDragonfly::AddDragonifySprite(*ball);
    }

    // Marbles offered until the first dragonfly (0 when none within `limit`).
    int FirstDragonflyAt(int limit = 40) {
        for (int i = 1; i <= limit; ++i)
            if (Offer()) return i;
        return 0;
    }

    KLevelPath* path = nullptr;
    KBall* ball = nullptr;
};

TEST_F(KDragonflyTest, TheFirstDragonflyComesAfterTheLevelsMarbleThreshold) {
    struct Case {
        int32_t level;
        int expected;
    };
    for (Case c : {Case{12, 11}, Case{5, 6}}) {
        SCOPED_TRACE(c.level);
        main->currentLevel.levelIndex = c.level;
        main->ballsCreated = 0;
        main->dragonflyEntered = 0;
        KDragonfly::ResetTimer();
        Advance(0.5f);
        EXPECT_EQ(FirstDragonflyAt(), c.expected);
        EXPECT_EQ(main->dragonflyEntered, 1);
        EXPECT_EQ(ball->Type(), T::ball_dragonFly);
        EXPECT_TRUE(ball->IsSpecialEffectAttached);
        // The level-5 threshold holds once only.
        EXPECT_EQ(KDragonfly::numberBallsBeforeDragonfly, 10);
    }
}

TEST_F(KDragonflyTest, LaterDragonfliesWaitForTheTimerAndTheLastForTheEndOfInsertion) {
    EXPECT_FLOAT_EQ(KDragonfly::dragonflyAverageShow, 20);
    Advance(2);
    ASSERT_EQ(FirstDragonflyAt(), 11);
    const float next = KDragonfly::nextTime;
    EXPECT_GE(next, 2 + 1);
    EXPECT_LT(next, 2 + 39);

    // Not before the drawn time, then with the next marble after it.
    Advance(next - 0.01f);
    EXPECT_FALSE(Offer());
    Advance(next + 0.01f);
    EXPECT_TRUE(Offer());
    EXPECT_EQ(main->dragonflyEntered, 2);

    // The third is the last: not before 50 s, whatever the timer says.
    Advance(49.9f);
    KDragonfly::nextTime = 0;
    EXPECT_FALSE(Offer());
    Advance(50.1f);
    EXPECT_TRUE(Offer());
    EXPECT_EQ(main->dragonflyEntered, 3);
    // All entered: no more.
    Advance(59);
    KDragonfly::nextTime = 0;
    EXPECT_FALSE(Offer());
}

TEST_F(KDragonflyTest, PredefinedReversedAndSpecialMarbles) {
    Advance(30);
    main->ballsCreated = 20;
    // A marble that already is a dragonfly (scripted, or back from the reversed stack) is one.
    KLevelPath::createdBallIsPredefined = true;
    EXPECT_TRUE(Offer(T::ball_dragonFly));
    EXPECT_EQ(main->dragonflyEntered, 1);
    // Other predefined or returning marbles never become one.
    KDragonfly::nextTime = 0;
    EXPECT_FALSE(Offer());
    KLevelPath::createdBallIsPredefined = false;
    KLevelPath::hasReversedBalls = true;
    EXPECT_FALSE(Offer());
    KLevelPath::hasReversedBalls = false;
    // A marble that carries another kind is left alone.
    ++main->ballsCreated;
    ball->IsSpecialEffectAttached = true;
    EXPECT_FALSE(KDragonfly::AddDragonifySprite(*ball));
    EXPECT_TRUE(Offer());
}

TEST_F(KDragonflyTest, ALevelWithoutDragonfliesNeverMakesOne) {
    main->currentLevel.dragonflyToCollect = 0;
    KDragonfly::InitAverageShow(main->currentLevel);
    EXPECT_EQ(KDragonfly::dragonflyAverageShow, 0);
    Advance(30);
    EXPECT_EQ(FirstDragonflyAt(), 0);
    EXPECT_FALSE(Offer(T::ball_dragonFly));
    EXPECT_FALSE(KLevelPath::SpecialBallInLevel(main->currentLevel, T::ball_dragonFly));
    main->currentLevel.dragonflyToCollect = 2;
    EXPECT_TRUE(KLevelPath::SpecialBallInLevel(main->currentLevel, T::ball_dragonFly));
}

TEST_F(KDragonflyTest, AMarbleBackInThePoolLosesItsDragonfly) {
    Advance(30);
    main->ballsCreated = 20;
    ASSERT_TRUE(Offer(T::ball_dragonFly));
    KBall* marble = ball;
    KBallPool::InstancePath()->ReturnToBallPool(marble);
    Frames(2);
    EXPECT_TRUE(marble->gameObject().GetComponentsInChildren<KDragonFlyBall>(true).empty());
}

}  // namespace
