#include "gameplay/specials/KDragonFlyBall.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "foundation/Notifier.h"
#include "foundation/messages/DragonflyBallDestroyMessage.h"
#include "gameplay/KBall.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KMetaData.h"
#include "gameplay/LevelData.h"
#include "gameplay/LevelProgressBarGlobal.h"
#include "gameplay/specials/KDragonfly.h"
#include "support/SpecialMarbleFixture.h"

namespace {

using T = KBallType;

constexpr int32_t kLevel = 7;

// A dragonfly level of two dragonflies, no star score needed, and a count of what reached the
// hole and what was collected.
class KDragonFlyBallTest : public testsupport::SpecialMarbleTest {
protected:
    KDragonFlyBallTest() {
        LevelData entry;
        entry.levelType = LevelType::DRAGONFLY;
        entry.scoreStars = {0, 0, 0};
        levels = {{kLevel, entry}};
        KMetaData::SetAllLevelsData(&levels);
        KMetaData::CurrentLevel(kLevel);
        main->currentLevel.dragonflyToCollect = 2;
        main->dragonFlyLeftToCollect = 2;
        enteredHole = LevelProgressBarGlobal::OnDragonBallEnterHole.AddListener([this] { ++holes; });
        collectedMessages = CustomEventSystem::Notifier::Instance().Subscribe<DragonflyBallDestroyMessage>(
            [this](const DragonflyBallDestroyMessage&) { ++collected; });
    }
    ~KDragonFlyBallTest() override {
        LevelProgressBarGlobal::OnDragonBallEnterHole.RemoveListener(enteredHole);
        KMetaData::SetAllLevelsData(nullptr);
    }

    // A chain of `kinds` whose marble at `index` becomes a dragonfly.
    KBall* Dragonfly(const std::vector<T>& kinds, size_t index) {
        Chains({kinds});
        KBall* ball = Ball(0, index);
        KDragonfly::SetDrafonFlyComponents(*ball);
        return ball;
    }

    static KDragonFlyBall* Component(KBall* ball) {
        auto found = ball->gameObject().GetComponentsInChildren<KDragonFlyBall>(true);
        return found.empty() ? nullptr : found.front();
    }

    std::map<int32_t, LevelData> levels;
    uint64_t enteredHole = 0;
    CustomEventSystem::Subscription collectedMessages;
    int holes = 0;
    int collected = 0;
};

TEST_F(KDragonFlyBallTest, TheLeadDragonflyRollsIntoTheHoleAndIsCollected) {
    KBall* ball = Dragonfly({T::red, T::blue, T::red}, 2);
    KDragonFlyBall* dragonfly = Component(ball);
    ASSERT_NE(dragonfly, nullptr);
    Step();
    EXPECT_FALSE(dragonfly->attachedToChain());
    EXPECT_EQ(Types(*ChainNode(0)->Value()), (std::vector<T>{T::red, T::blue}));

    // It speeds up on its own, never faster than the cap.
    const int32_t before = ball->positionInPath;
    Step();
    const int32_t first = ball->positionInPath - before;
    Step();
    EXPECT_GT(ball->positionInPath - before, 2 * first);
    EXPECT_TRUE(RunUntil([&] {
        Step();
        return dragonfly->holeReached();
    }));
    EXPECT_LE(dragonfly->stepsOfMoving(), KDragonFlyBall::AccelerateUpTo + KDragonFlyBall::Acceleration);
    EXPECT_EQ(holes, 1);
    EXPECT_EQ(collected, 0);

    // The flight ends in the collection.
    Play(KDragonFlyBall::FlightSeconds + 0.2f);
    EXPECT_EQ(holes, 1);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(main->dragonFlyLeftToCollect, 1);
    EXPECT_TRUE(ball->InPool);
    // A dragonfly in the hole is no marble in the hole.
    EXPECT_FALSE(KEndLevel::BallLeftPath);
    KEndLevel::CheckIfEndGame();
    EXPECT_FALSE(KEndLevel::IsEndGame());
}

TEST_F(KDragonFlyBallTest, ADragonflyBehindTheLeadMarbleRidesInItsChain) {
    KBall* ball = Dragonfly({T::red, T::blue, T::red}, 1);
    Play(0.5f);
    EXPECT_TRUE(Component(ball)->attachedToChain());
    EXPECT_EQ(Types(*ChainNode(0)->Value()), (std::vector<T>{T::red, T::ball_dragonFly, T::red}));
}

TEST_F(KDragonFlyBallTest, TheLastDragonflyCollectedWinsTheLevel) {
    main->dragonFlyLeftToCollect = 1;
    KBall* ball = Dragonfly({T::red, T::red}, 1);
    EXPECT_TRUE(RunUntil([&] {
        Step();
        return ball->InPool;
    }));
    EXPECT_EQ(main->dragonFlyLeftToCollect, 0);
    KEndLevel::CheckIfEndGame();
    EXPECT_TRUE(KEndLevel::IsEndGame());
    EXPECT_EQ(KEndLevel::GetEndGameCause(), KEndLevel::EndGameCause::WIN);
}

TEST_F(KDragonFlyBallTest, WhenTheLevelHasEndedTheDragonflyCountsAtTheHoleWithoutFlying) {
    KBall* ball = Dragonfly({T::red, T::red}, 1);
    engine::Handle<KDragonFlyBall> dragonfly = Component(ball)->handle<KDragonFlyBall>();
    Step();
    ASSERT_FALSE(dragonfly->attachedToChain());
    KEndLevel::endGame = true;
    // Collected in the step it reaches the hole: no flight, no goal-bar event.
    EXPECT_TRUE(RunUntil([&] {
        Step();
        return collected == 1;
    }));
    EXPECT_TRUE(ball->InPool);
    EXPECT_EQ(holes, 0);
    EXPECT_EQ(main->dragonFlyLeftToCollect, 1);
    EXPECT_FALSE(dragonfly.get());
}

}  // namespace
