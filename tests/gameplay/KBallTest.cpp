/*
 * Drives single marbles through movement, hits and power-ups on a real path. A marble moves by
 * path index: it is clamped and hidden at the far end, but leaves the path when pushed below index
 * 0. A hit first takes an ice layer or the gum and only then bursts the marble, which posts a
 * message that the fixture collects. Overlays, delayed bursts and power-up fades are timed, so
 * those tests advance frames between the call and the check.
 */
#include "gameplay/KBall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/KGameSettings.h"
#include "foundation/Notifier.h"
#include "foundation/messages/MarbleDestroyedMessage.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KRechainer.h"
#include "gameplay/specials/SpecialEffectsPool.h"
#include "support/MarbleLevelFixture.h"
#include "support/PathFixtures.h"

namespace {

using Scenes::SceneGame::BallPool::SpecialEffectsPool;
using testsupport::CurvedPathPoints;
using testsupport::StraightPathPoints;
using State = KBall::BallState;

class KBallTest : public testsupport::MarbleLevelTest {
protected:
    // Each test starts with one red marble at index 2000 of a 10000-point path, which is where the
    // index arithmetic in the tests below begins.
    void SetUp() override {
        path = AddPath(StraightPathPoints(10000));
        chain = AddChain(path, 2000, {KBallType::red});
        ball = chain->FirstBall();
    }

    std::vector<KBallType> Destroyed() const { return destroyed; }

    KLevelPath* path = nullptr;
    std::shared_ptr<KChain> chain;
    KBall* ball = nullptr;
    std::vector<KBallType> destroyed;
    // Declared after the vector its callback writes to, so it is created later and destroyed
    // earlier than that vector.
    CustomEventSystem::Subscription listening =
        CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::MarbleDestroyedMessage>(
            [this](const CustomEventSystem::MarbleDestroyedMessage& m) {
                destroyed.push_back(m.MarbleType);
            });
};

TEST_F(KBallTest, MovingAlongThePathPlacesItOnThePointDeeperTowardsTheEntrance) {
    ASSERT_TRUE(ball->MoveInPath(500));
    EXPECT_EQ(ball->positionInPath, 2500);
    const auto& point = path->pathCordinatesArray[2500];
    EXPECT_FLOAT_EQ(ball->transform().position().x, point[0]);
    // Depth falls evenly from 3 at index 0 towards 0 at the far end: at index 2500 it is 3 - 0.75
    // = 2.25.
    EXPECT_FLOAT_EQ(ball->transform().position().z, 3.0f - 3.0f * 2500 / 10000);
    // The roll follows the distance moved, 500 steps, not the index reached, and is negative for
    // forward movement: about -142.9.
    EXPECT_FLOAT_EQ(ball->rollAngle, -500 / 3.5f);
    EXPECT_EQ(ball->lastPositionInPath, 2500);
}

TEST_F(KBallTest, OnACurveItTurnsWithThePath) {
    auto* curve = AddPath(CurvedPathPoints(2.0f, 180.0f));
    auto onCurve = AddChain(curve, 1000, {KBallType::blue})->FirstBall();
    const int32_t quarter = static_cast<int32_t>(curve->pathCordinatesArray.size() / 2);
    // MoveInPath takes a distance, so the start index 1000 is subtracted to land on the middle
    // point. On a half circle of radius 2 that point is (0, 2). The heading is compared by its
    // cosine because 180 and -180 degrees are the same direction.
    ASSERT_TRUE(onCurve->MoveInPath(quarter - 1000));
    // Half-way round the half circle the path heads along -x.
    EXPECT_NEAR(std::cos(onCurve->transform().rotation() * engine::Mathf::Deg2Rad), -1.0f, 1e-4f);
    EXPECT_NEAR(onCurve->transform().position().x, 0.0f, 0.01f);
    EXPECT_NEAR(onCurve->transform().position().y, 2.0f, 0.01f);
}

TEST_F(KBallTest, AtTheEndItHidesAndRaisesTheLeftPathFlag) {
    // With 10000 points the last index is 9999, so this move of 7999 steps lands exactly on it.
    // Reaching the last point neither hides the marble nor raises the flag; only a step past it
    // does.
    ASSERT_TRUE(ball->MoveInPath(9999 - 2000));
    EXPECT_EQ(ball->positionInPath, 9999);
    EXPECT_TRUE(ball->gameObject().activeSelf());
    EXPECT_FALSE(KEndLevel::BallLeftPath);

    // Overshooting still returns true, because the marble stays on the path with its index held at
    // 9999.
    EXPECT_TRUE(ball->MoveInPath(30));
    EXPECT_EQ(ball->positionInPath, 9999);
    EXPECT_FALSE(ball->gameObject().activeSelf());
    EXPECT_TRUE(KEndLevel::BallLeftPath);

    // Backwards again it shows once more.
    EXPECT_TRUE(ball->MoveInPath(-100));
    EXPECT_TRUE(ball->gameObject().activeSelf());
}

TEST_F(KBallTest, AtTheEndDuringARewindTheFlagStaysDown) {
    KMain::rewindActive(true);
    // 2000 + 9000 lies past the last index, so the marble hides as usual; the rewind only
    // suppresses the flag.
    EXPECT_TRUE(ball->MoveInPath(9000));
    EXPECT_FALSE(ball->gameObject().activeSelf());
    EXPECT_FALSE(KEndLevel::BallLeftPath);
}

TEST_F(KBallTest, PushedOffTheStartItIsParkedAndCountedBack) {
    struct Case {
        KBallType type;
        bool firefly;
        // The kind expected on the path's stack of reversed marbles. It differs from the marble's
        // own type when a firefly sits on it: a green marble carrying one is stored as
        // green_firefly, so the firefly is not lost from the record.
        KBallType stacked;
    };
    const Case cases[] = {
        {KBallType::red_slow, false, KBallType::red_slow},
        {KBallType::green, true, KBallType::green_firefly},
        {KBallType::ball_dragonFly, false, KBallType::ball_dragonFly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        KBall* marble = AddChain(path, 100, {c.type})->FirstBall();
        if (c.firefly)
            marble->fireflySprite = engine::GameObject::Create("Firefly", &marble->gameObject())->handle();
        // The counters are set anew for each case, since the case before has already lowered them.
        main->ballsCreated = 5;
        main->dragonflyEntered = 1;

        EXPECT_TRUE(marble->MoveInPath(-100));  // exactly at the entrance it stays on the path
        // One step below index 0 takes the marble off the path, and false tells the caller so.
        EXPECT_FALSE(marble->MoveInPath(-1));
        EXPECT_FALSE(marble->IsOnPath());
        EXPECT_EQ(marble->transform().position(), KGameSettings::positionOfDeadBalls);
        ASSERT_FALSE(path->reversedBalls.empty());
        EXPECT_EQ(path->reversedBalls.back(), c.stacked);
        EXPECT_EQ(main->ballsCreated, 4);
        // Only a dragonfly marble gives back its entry in the dragonfly count; the created count
        // drops for each kind tested here.
        EXPECT_EQ(main->dragonflyEntered, c.type == KBallType::ball_dragonFly ? 0 : 1);
        // A parked marble moves no more.
        EXPECT_FALSE(marble->MoveInPath(1000));
    }
}

TEST_F(KBallTest, IceLayersAreLostOneHitAtATimeBeforeTheMarbleBursts) {
    auto* overlays = SpecialEffectsPool::Instance();
    ball->frozen = 2;
    ball->SetFrozenSprite();
    ASSERT_TRUE(ball->ice.has_value());
    EXPECT_EQ(ball->currentIce, SpecialBallEffectsTypes::Ice2);
    EXPECT_EQ(ball->ice->rotateablePart->parent(), ball->rotationRoot);

    // False means that the marble survived the hit. One hit costs one layer: 2 becomes 1, then 0,
    // and only the third hit bursts the marble.
    EXPECT_FALSE(ball->Match3DestroyBall(false, 0));
    EXPECT_EQ(ball->frozen, 1);
    // The layer shatters in front of the marble and the shards clear away.
    engine::GameObject* shards = ball->gameObject().FindChild("TestBurst");
    ASSERT_NE(shards, nullptr);
    EXPECT_EQ(shards->transform().localPosition(), engine::Vector3(0, 0, -1));
    Frames(60);
    EXPECT_EQ(ball->gameObject().FindChild("TestBurst"), nullptr);
    EXPECT_EQ(ball->currentIce, SpecialBallEffectsTypes::Ice1);
    // The overlay of the lost layer goes back to the effects pool instead of staying with the
    // marble, so its idle count rises to one.
    EXPECT_EQ(overlays->IdleCount(SpecialBallEffectsTypes::Ice2), 1u);

    EXPECT_FALSE(ball->Match3DestroyBall(false, 0));
    EXPECT_EQ(ball->frozen, 0);
    // With the last layer gone there is no thinner overlay to swap in, so the marble holds none,
    // and this is already so without waiting a frame.
    EXPECT_FALSE(ball->ice.has_value());
    EXPECT_EQ(overlays->IdleCount(SpecialBallEffectsTypes::Ice1), 1u);
    EXPECT_FALSE(ball->IsForDestroying);
    EXPECT_TRUE(Destroyed().empty());

    EXPECT_TRUE(ball->Match3DestroyBall(false, 0));
    EXPECT_TRUE(ball->IsForDestroying);
    EXPECT_EQ(Destroyed(), std::vector<KBallType>{KBallType::red});
}

TEST_F(KBallTest, GumIsLostBeforeTheMarbleBurstsAndItsOverlayFollowsIt) {
    ball->gummy = true;
    ball->SetGummySprite(false);
    Frames(30);  // the overlay comes 0.35 s after the gum
    ASSERT_TRUE(ball->gummyPart.has_value());
    // The gum hangs on the marble itself, whereas the ice above hangs on the rotation root.
    EXPECT_EQ(ball->gummyPart->nonRotateablePart->parent(), &ball->gameObject());

    EXPECT_FALSE(ball->Match3DestroyBall(false, 0));
    EXPECT_FALSE(ball->gummy);
    EXPECT_FALSE(ball->gummyPart.has_value());
    ASSERT_TRUE(ball->attachedGummyEffect);
    // The hit leaves a gum effect attached to the marble; going back to the pool must detach it,
    // or it would stay with the marble into its next use.
    KBallPool::InstancePath()->ReturnToBallPool(ball);
    Frames(1);
    EXPECT_FALSE(ball->attachedGummyEffect);
    EXPECT_TRUE(ball->Match3DestroyBall(false, 0));
}

TEST_F(KBallTest, GumTakenOffBeforeItsOverlayCameGetsNoOverlay) {
    ball->gummy = true;
    ball->SetGummySprite(false);
    // Taken off before the delayed overlay is due, so the pending step must not add one to a
    // marble without gum.
    ball->RemoveGummyIfNeeded();
    Frames(30);
    EXPECT_FALSE(ball->gummyPart.has_value());
}

TEST_F(KBallTest, ADelayedBurstReportsAnUnscoredRemovalAfterItsTime) {
    // The call returns true at once, although the marble is marked only when the delay has run
    // out: not yet after 6 frames, but by the eighteenth.
    EXPECT_TRUE(ball->Match3DestroyBall(true, 0.2f));
    Frames(6);
    EXPECT_FALSE(ball->IsForDestroying);
    Frames(12);
    EXPECT_TRUE(ball->IsForDestroying);
    EXPECT_TRUE(KRechainer::isSomethingDestroyed);
    // The removal is still announced by the flag and the message, but it adds to none of the three
    // score sums.
    EXPECT_EQ(KRechainer::sums, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(Destroyed(), std::vector<KBallType>{KBallType::red});
}

TEST_F(KBallTest, ABulletHitIsIgnoredByBlockersAndScoredAsSpecialOtherwise) {
    auto blocker = AddChain(path, 5000, {KBallType::ball_stone})->FirstBall();
    blocker->CheckDestroyBallOnBulletHit();
    Frames(2);
    EXPECT_FALSE(blocker->IsForDestroying);

    ball->CheckDestroyBallOnBulletHit();
    // The score is entered during the call itself, while the marking is checked two frames later.
    EXPECT_EQ(KRechainer::sums[KRechainer::SPECIAL], 1);
    Frames(2);
    EXPECT_TRUE(ball->IsForDestroying);
}

// Texture ids are not type codes: they group a colour with its power-up kinds, so red and red_slow
// share 4. Kinds without an entry fall back to 0, which here includes orange, its slow form and
// red_firefly, although plain red has its own texture.
TEST(KBallKinds, TextureIdsFollowTheColourFamily) {
    const std::pair<KBallType, int32_t> cases[] = {
        {KBallType::yellow, 1},      {KBallType::yellow_stop, 1}, {KBallType::blue_reverse, 2},
        {KBallType::green_plus5, 3}, {KBallType::red_slow, 4},    {KBallType::purple, 5},
        {KBallType::skull_ball, 6},  {KBallType::orange, 0},      {KBallType::orange_slow, 0},
        {KBallType::red_firefly, 0}, {KBallType::ball_stone, 0},  {KBallType::any, 0},
    };
    for (auto [type, id] : cases) EXPECT_EQ(KBall::GetTextureIDByType(type), id) << ToString(type);
}

TEST(KBallKinds, PowerUpFadeIsACosineWave) {
    // The three samples lie on (1 - cos(pi * t)) / 2: 0 at the start, one half at 0.5 and 1 at 1.
    EXPECT_FLOAT_EQ(KBall::GetPowerUpAlpha(0, 6), 0.0f);
    EXPECT_NEAR(KBall::GetPowerUpAlpha(1, 6), 1.0f, 1e-6f);
    EXPECT_NEAR(KBall::GetPowerUpAlpha(0.5f, 6), 0.5f, 1e-6f);
}

TEST_F(KBallTest, ATimedPowerUpFadesAndLeavesItsPlainColour) {
    ball->Type(KBallType::red_reverse);
    ball->PowerUpCoroutine(2.0f, "reverse");
    Frames(60);
    EXPECT_GT(ball->powerUpAlpha, 0.5f);
    // During the fade the type stays a power-up; only when the time has run out does it become
    // plain red and the alpha return to 0.
    EXPECT_EQ(ball->Type(), KBallType::red_reverse);
    Frames(240);
    EXPECT_EQ(ball->Type(), KBallType::red);
    EXPECT_FLOAT_EQ(ball->powerUpAlpha, 0.0f);
}

}  // namespace
