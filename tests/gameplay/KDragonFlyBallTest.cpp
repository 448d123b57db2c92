/*
 * Follows a dragonfly marble from riding in its chain, through rolling off alone and reaching the
 * hole, to its flight and collection. Dragonfly builds the chain and converts one marble, Step and
 * Play move it on, and two listeners count the two ends of the journey: holes at the arrival and
 * collected at the end of the flight. The level data, the dragonfly counters in main and the
 * static state of KEndLevel decide together whether a collection wins the level.
 */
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
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KMain.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/specials/KDragonflyTarget.h"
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
        // KMetaData receives a pointer to this map, so the map is a member that outlives the
        // constructor, and it is filled before the current level is chosen.
        levels = {{kLevel, entry}};
        KMetaData::SetAllLevelsData(&levels);
        KMetaData::CurrentLevel(kLevel);
        main->currentLevel.dragonflyToCollect = 2;
        main->dragonFlyLeftToCollect = 2;
        enteredHole = LevelProgressBarGlobal::OnDragonBallEnterHole.AddListener([this] { ++holes; });
        collectedMessages = CustomEventSystem::Notifier::Instance().Subscribe<DragonflyBallDestroyMessage>(
            [this](const DragonflyBallDestroyMessage&) { ++collected; });
    }
    // The listener captures this and the metadata points at a member, so both links are cut before
    // the members are destroyed.
    ~KDragonFlyBallTest() override {
        LevelProgressBarGlobal::OnDragonBallEnterHole.RemoveListener(enteredHole);
        KMetaData::SetAllLevelsData(nullptr);
    }

    // A chain of `kinds` whose marble at `index` becomes a dragonfly.
    KBall* Dragonfly(const std::vector<T>& kinds, size_t index) {
        Chains({kinds});
        // The index counts from the rear: the last marble of the list leads and is the one that
        // can roll off.
        KBall* ball = Ball(0, index);
        KDragonfly::SetDrafonFlyComponents(*ball);
        return ball;
    }

    // The search includes inactive objects, so a hidden graphic is found too. It gives null when
    // the marble carries no dragonfly.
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
    // At constant speed two steps would cover exactly twice the first one, so the strict
    // comparison proves the acceleration. A first step of 100 and a second of 110, for example,
    // give 210 against 200.
    EXPECT_GT(ball->positionInPath - before, 2 * first);
    EXPECT_TRUE(RunUntil([&] {
        Step();
        return dragonfly->holeReached();
    }));
    EXPECT_LE(dragonfly->stepsOfMoving(), KDragonFlyBall::AccelerateUpTo + KDragonFlyBall::Acceleration);
    // Arrival and collection are separate events: at this point the goal bar has been told, but
    // the dragonfly has not flown yet.
    EXPECT_EQ(holes, 1);
    EXPECT_EQ(collected, 0);

    // The step off the hole and the flight end in the collection.
    Play(KDragonFlyBall::TakePositionSecondsMost + KDragonFlyBall::FlightSeconds + 0.2f);
    EXPECT_EQ(holes, 1);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(main->dragonFlyLeftToCollect, 1);
    EXPECT_TRUE(ball->InPool);
    // A dragonfly in the hole is no marble in the hole.
    EXPECT_FALSE(KEndLevel::BallLeftPath);
    // One of the two dragonflies is still missing, so the check must leave the level running.
    KEndLevel::CheckIfEndGame();
    EXPECT_FALSE(KEndLevel::IsEndGame());
}

TEST_F(KDragonFlyBallTest, ADragonflyBehindTheLeadMarbleRidesInItsChain) {
    // Index 1 has a red marble ahead of it, so the dragonfly stays attached for the whole half
    // second.
    KBall* ball = Dragonfly({T::red, T::blue, T::red}, 1);
    Play(0.5f);
    EXPECT_TRUE(Component(ball)->attachedToChain());
    EXPECT_EQ(Types(*ChainNode(0)->Value()), (std::vector<T>{T::red, T::ball_dragonFly, T::red}));
}

TEST_F(KDragonFlyBallTest, TheLastDragonflyCollectedWinsTheLevel) {
    // With one left to collect, this single dragonfly finishes the goal. The star scores are all
    // 0, so a level without points still counts as won.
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
    // The component is removed with the pooled marble, and the handle lets the last check see that
    // it is gone.
    engine::Handle<KDragonFlyBall> dragonfly = Component(ball)->handle<KDragonFlyBall>();
    Step();
    ASSERT_FALSE(dragonfly->attachedToChain());
    // The end is set after the marble has left its chain and before it reaches the hole, so only
    // the arrival runs under an ended level.
    KEndLevel::endGame = true;
    // Collected in the step it reaches the hole: no flight, no goal-bar event.
    EXPECT_TRUE(RunUntil([&] {
        Step();
        return collected == 1;
    }));
    EXPECT_TRUE(ball->InPool);
    EXPECT_EQ(holes, 0);
    // The dragonfly still counts although it never flies: two to collect become one.
    EXPECT_EQ(main->dragonFlyLeftToCollect, 1);
    EXPECT_FALSE(dragonfly.get());
}

// With the animated graphic: its wings beat with the marble's speed, it stays upright while it
// rolls, and "DrafonFlyAway" takes it off the hole and to the dragonfly target.
TEST_F(KDragonFlyBallTest, TheAnimatedDragonflyFliesToTheTargetByItsAnimationsSteps) {
    // The template and its name must be in place before Dragonfly converts the marble, or it would
    // not carry the animated graphic.
    KDragonfly::RegisterTemplates();
    KTextureResources::Instance()->dragonFlyBallAddon = KDragonfly::AddonTemplate;
    engine::GameObject* target = KDragonflyTarget::Create();
    target->transform().SetPosition({4, 3, 0});
    auto* sparkle = target->GetChild(0)->GetComponent<engine::ParticleSystem>();

    // Index 0 keeps a marble in front, so the dragonfly rides on while wings, rotation and pause
    // are checked.
    KBall* ball = Dragonfly({T::red, T::red}, 0);
    KDragonFlyBall* dragonfly = Component(ball);
    ASSERT_NE(dragonfly, nullptr);
    auto* animator = dragonfly->gameObject().GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(dragonfly->noRotationRoot, nullptr);
    // The marble is turned first, since an unturned one would pass the upright check without any
    // correction.
    ball->transform().SetRotation(40);
    Frames(2, 0.02);
    EXPECT_NEAR(animator->GetFloat(KDragonFlyBall::BallSpeed),
                static_cast<float>(ball->GetBallSpeed()) * KDragonFlyBall::AnimatorSpeedPerStep, 1e-4);
    EXPECT_NEAR(dragonfly->noRotationRoot->transform().rotation(), 0, 1e-3) << "upright while it rides";

    // A pause stills the wings.
    KMain::isGamePaused = true;
    Frames(2, 0.02);
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(animator->GetFloat(KDragonFlyBall::BallSpeed), 0);
    KMain::isGamePaused = false;
    Frames(1, 0.02);
    EXPECT_TRUE(animator->enabled());

    // The marble ahead leaves: the dragonfly leads and rolls off.
    KBall* front = Ball(0, 1);
    // The front marble is taken out of the chain and loses its link to it before it is pooled, so
    // neither side keeps a stale pointer.
    ChainNode(0)->Value()->Remove(front);
    front->myChain(nullptr);
    KBallPool::InstancePath()->ReturnToBallPool(front);
    engine::Handle<KDragonFlyBall> handle = dragonfly->handle<KDragonFlyBall>();
    ASSERT_TRUE(RunUntil([&] {
        Step();
        return handle.get() && handle->holeReached();
    }));
    EXPECT_EQ(handle->gameObject().GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().name,
              KDragonFlyBall::FlyAwayState);
    // The dragonfly is gone once it is collected, so its position is sampled on each poll and a
    // close pass within 0.05 is remembered.
    bool sawNearTarget = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (handle.get() &&
                engine::Vector2::Distance(handle->gameObject().transform().position().xy(), {4, 3}) < 0.05f)
                sawNearTarget = true;
            return collected == 1;
        },
        200, 0.02));
    EXPECT_TRUE(sawNearTarget);
    EXPECT_TRUE(ball->InPool);
    // The target's particles are still playing after the collection, which shows that the arrival
    // started them.
    EXPECT_TRUE(sparkle->isPlaying());
}

}  // namespace
