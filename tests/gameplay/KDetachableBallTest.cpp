/*
 * Turns marbles on a straight path into rolling stone, gem or lava marbles and checks them while
 * they ride in the chain, after they leave it and at the hole. Convert hangs a KDetachableBall on
 * a marble, the next frame detaches it if it leads, and RollIn or RunUntil carries it on until it
 * is back in the pool. Gem and lava then send out KDetachableFF flyers, which are followed through
 * Flyers and through the marks on the targeted marbles. The static unchainedCntr is 1 while a
 * stone rolls alone and must be back at 0 once it is pooled.
 */
#include "gameplay/specials/KDetachableBall.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KHUD.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/specials/KDetachableFF.h"
#include "support/SpecialMarbleFixture.h"

namespace {

using T = KBallType;
using Action = KDetachableBall::ApplyableAction;

// Stones, gems and lava converted directly on a straight path, with their looks and flyers.
class KDetachableBallTest : public testsupport::SpecialMarbleTest {
protected:
    KDetachableBallTest() {
        KDetachableBall::RegisterTemplates();
        KTextureResources* textures = KTextureResources::Instance();
        // The names are set before a test can make a marble reach the hole. The two blow names
        // also serve as object names: the last test looks the effect up with GameObject::Find.
        textures->GemBallHoleBlow = "GemBallHoleBlow";
        textures->LavaBallHoleBlow = "LavaBallHoleBlow";
        textures->GemBallDetachableParticle = "GemBallDetachableParticle";
        textures->LavaBallDetachableParticle = "LavaBallDetachableParticle";
        AddHUD();
    }

    // The marble becomes `code` with its rolling object, as the insertion's conversion makes it.
    static KDetachableBall* Convert(KBall* ball, T code) {
        ball->IsSpecialEffectAttached = true;
        ball->SetBallTexture(code);
        ball->DisableNormalBallTextureAndPowerUpSprite();
        // Whatever is neither gem nor lava gets the stone look, so a plain colour passed by
        // mistake would still roll as a stone.
        const char* look = code == T::ball_gem ? "GemBall" : code == T::ball_lava ? "LavaBall" : "StoneBall";
        engine::GameObject* object = engine::Templates::Instantiate(look, &ball->gameObject());
        auto* rolling = object->AddComponent<KDetachableBall>();
        rolling->InitObject(*ball);
        return rolling;
    }

    // The pointers hold only until a flyer is destroyed, so waiting loops call this again on each
    // pass instead of keeping the list.
    static std::vector<KDetachableFF*> Flyers() {
        return engine::World::Current().FindObjectsOfType<KDetachableFF>();
    }

    // Steps until the rolling marble has gone into the hole.
    bool RollIn(KBall* ball) {
        // The step is taken inside the condition, so each poll also moves the path on. The result
        // is false when RunUntil gives up first, which is why callers assert on it.
        return RunUntil([&] {
            Step();
            return ball->InPool;
        });
    }
};

TEST_F(KDetachableBallTest, AStoneLeadingItsPathRollsFasterAndFasterIntoTheHoleAndChangesNothingElse) {
    Chains({{T::red, T::red, T::blue, T::green}});
    // Marbles are listed from the rear to the lead, so index 3 of four is the one nearest the
    // hole.
    KBall* stone = Ball(0, 3);
    KDetachableBall* rolling = Convert(stone, T::ball_stone);
    EXPECT_EQ(KDetachableBall::unchainedCntr, 0);
    Frames(1, 0.02);
    ASSERT_FALSE(rolling->attachedToChain);
    EXPECT_EQ(KDetachableBall::unchainedCntr, 1) << "a rolling stone holds the win";
    EXPECT_EQ(Types(*ChainNode(0)->Value()), (std::vector<T>{T::red, T::red, T::blue}));
    // Comparing with the previous value keeps the check independent of the speed the marble starts
    // with.
    const int32_t before = rolling->stepsOfMoving;
    Frames(1, 0.02);
    EXPECT_EQ(rolling->stepsOfMoving, before + KDetachableBall::Acceleration);

    const int32_t score = main->scoreInCurrentLevel;
    int32_t fastest = 0;
    // The component goes away with the marble's return to the pool, so the loop reads the speed
    // through a handle that turns null instead of through the raw pointer.
    engine::Handle<KDetachableBall> handle = rolling->handle<KDetachableBall>();
    ASSERT_TRUE(RunUntil([&] {
        if (handle.get()) fastest = std::max(fastest, handle->stepsOfMoving);
        return stone->InPool;
    }));
    // The bound leaves room for one last increment: a speed just under the cap may still be raised
    // once.
    EXPECT_LE(fastest, KDetachableBall::AccelerateUpTo + KDetachableBall::Acceleration);
    EXPECT_EQ(KDetachableBall::unchainedCntr, 0);
    EXPECT_EQ(main->scoreInCurrentLevel, score);
    EXPECT_TRUE(Flyers().empty());
    EXPECT_EQ(Types(*ChainNode(0)->Value()), (std::vector<T>{T::red, T::red, T::blue}));
}

TEST_F(KDetachableBallTest, InTheSpeedUpModeItIsHeldWithinOneMarbleOfTheChainsLead) {
    Chains({{T::red, T::blue, T::green}});
    KBall* stone = Ball(0, 2);
    KDetachableBall* rolling = Convert(stone, T::ball_stone);
    Frames(1, 0.02);
    ASSERT_FALSE(rolling->attachedToChain);
    // Far ahead of the chains, which now race.
    stone->positionInPath += 5 * KMain::GetBallSizeInPath();
    main->IsInSpeedUpMode(true);
    Frames(1, 0.02);
    const KBall* lead = path->GetLastBallInPath();
    ASSERT_NE(lead, nullptr);
    // The stone may stand one marble size ahead of the lead, plus the distance it moves in a
    // single step.
    EXPECT_LE(stone->positionInPath - lead->positionInPath, KMain::GetBallSizeInPath() + rolling->stepsOfMoving);
    main->IsInSpeedUpMode(false);
}

TEST_F(KDetachableBallTest, RidingBehindTheLeadItStaysInItsChain) {
    Chains({{T::red, T::blue, T::green}});
    // Index 1 of three has the green marble ahead of it, so the gem does not lead and must not
    // detach.
    KDetachableBall* rolling = Convert(Ball(0, 1), T::ball_gem);
    Frames(5, 0.02);
    EXPECT_TRUE(rolling->attachedToChain);
    EXPECT_EQ(KDetachableBall::unchainedCntr, 0);
}

struct CountCase {
    int32_t candidates;
    int32_t number;
    int32_t targets;
};

class TargetCountTest : public ::testing::TestWithParam<CountCase> {};

// With -2, more than ten candidates give ten targets, and ten or fewer give half, rounded down but
// at least one if there is a candidate. The count therefore jumps between 10, which gives 5, and
// 11, which gives 10; 7 gives 3 and 1 gives 1. With -1 every candidate is a target.
TEST_P(TargetCountTest, HalfAtMostTenOrAll) {
    EXPECT_EQ(KDetachableBall::TargetCount(GetParam().candidates, GetParam().number), GetParam().targets);
}

INSTANTIATE_TEST_SUITE_P(Numbers, TargetCountTest,
                         ::testing::Values(CountCase{25, -2, 10}, CountCase{11, -2, 10}, CountCase{10, -2, 5},
                                           CountCase{7, -2, 3}, CountCase{2, -2, 1}, CountCase{1, -2, 1},
                                           CountCase{0, -2, 0}, CountCase{4, -1, 4}, CountCase{0, -1, 0}));

TEST_F(KDetachableBallTest, AGemInTheHoleSendsFlyersThatBurstHalfThePlainMarblesAndScores1000) {
    // Seven plain marbles and the gem leading them.
    Chains({{T::red, T::blue, T::green, T::yellow, T::red, T::blue, T::green, T::red}});
    KBall* gem = Ball(0, 7);
    Convert(gem, T::ball_gem);
    Ball(0, 2)->frozen = 2;  // ice does not shield a marble from a gem
    Ball(0, 4)->gummy = true;
    const int32_t score = main->scoreInCurrentLevel;
    ASSERT_TRUE(RollIn(gem));
    EXPECT_EQ(main->scoreInCurrentLevel, score + KDetachableBall::GemPoints);
    // Seven candidates halved and rounded down make three flyers, as in the count table.
    EXPECT_EQ(Flyers().size(), 3u);
    int32_t marked = 0;
    // The targets are drawn at random, so the marks are counted over the chain instead of being
    // looked for at fixed indices.
    for (KBall* ball : ChainNode(0)->Value()->ToArray()) marked += ball->markedDetachDestruction;
    EXPECT_EQ(marked, 3);
    ASSERT_TRUE(RunUntil([&] {
        Step();
        for (KDetachableFF* flyer : Flyers())
            if (flyer->flying()) return false;
        return true;
    }));
    // A flyer's landing and the marble's removal do not fall in the same step, so a few more steps
    // pass before counting.
    for (int i = 0; i < 3; ++i) Step();
    size_t left = 0;
    // Bursts in the middle may split the chain, so the marbles of all chains are added up: 7 - 3 =
    // 4.
    for (auto* node = path->chainOfAllBalls->First(); node; node = node->Next()) left += node->Value()->ToArray().size();
    EXPECT_EQ(left, 4u) << "three of the seven burst";
}

TEST_F(KDetachableBallTest, LavaInTheHoleMeltsOneLayerOfEveryFrozenMarbleNotYetTargeted) {
    Chains({{T::red, T::blue, T::green, T::yellow, T::red, T::blue}});
    KBall* lava = Ball(0, 5);
    Convert(lava, T::ball_lava);
    for (size_t i = 0; i < 4; ++i) Ball(0, i)->frozen = 2;
    Ball(0, 3)->markedDetachDestruction = true;  // another flyer is on its way to it
    const int32_t score = main->scoreInCurrentLevel;
    ASSERT_TRUE(RollIn(lava));
    EXPECT_EQ(main->scoreInCurrentLevel, score + KDetachableBall::LavaPoints);
    // Four marbles are frozen and one of them is already marked, which leaves three to target.
    EXPECT_EQ(Flyers().size(), 3u);
    ASSERT_TRUE(RunUntil([&] {
        for (KDetachableFF* flyer : Flyers())
            if (flyer->flying()) return false;
        return true;
    }));
    const auto balls = ChainNode(0)->Value()->ToArray();
    ASSERT_EQ(balls.size(), 5u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(balls[i]->frozen, 1) << i;
        // The mark is released after the hit, so a marble with ice left can be targeted again.
        EXPECT_FALSE(balls[i]->markedDetachDestruction) << i;
    }
    EXPECT_EQ(balls[3]->frozen, 2);
    EXPECT_EQ(balls[4]->frozen, 0);
}

TEST_F(KDetachableBallTest, AFlyerWhoseMarbleIsGoneIsRemovedWithoutEffect) {
    Chains({{T::red, T::blue}});
    KBall* parked = Ball(0, 0);
    KBall* destroyed = Ball(0, 1);
    // With -1 both marbles are targeted, so one flyer heads for the marble to be parked and one
    // for the marble to be destroyed.
    KDetachableBall::ApplyActionToRandomBalls({0, 3, 0}, Action::GemDestroy, -1);
    ASSERT_EQ(Flyers().size(), 2u);
    for (KBall* ball : {parked, destroyed}) {
        // Both marbles leave the chain first, so it keeps no pointer to a marble that is pooled or
        // destroyed.
        ChainNode(0)->Value()->Remove(ball);
        ball->myChain(nullptr);
    }
    // Hidden, it is parked at once, without a dissolve.
    parked->gameObject().SetActive(false);
    KBallPool::InstancePath()->ReturnToBallPool(parked);
    ASSERT_TRUE(parked->InPool);
    engine::GameObject::Destroy(&destroyed->gameObject());
    Frames(5, 0.02);
    EXPECT_TRUE(Flyers().empty());
    // A pooled marble is handed out again later, so a late flyer must not leave it flagged for
    // destruction.
    EXPECT_FALSE(parked->IsForDestroying);
}

TEST_F(KDetachableBallTest, WithNothingToTargetTheHoleBlowStillShows) {
    Chains({{T::ball_stone}});
    KDetachableBall::ApplyActionToRandomBalls({0, 0, 0}, Action::DecrrementFrozen, -1);
    EXPECT_TRUE(Flyers().empty());
    // This passes only if the gem blow is absent and the lava blow is present: a gem blow turns
    // the expression into nullptr, just as a missing lava blow does.
    EXPECT_NE(engine::GameObject::Find("GemBallHoleBlow") ? nullptr : engine::GameObject::Find("LavaBallHoleBlow"),
              nullptr);
    // The cast cuts off a fraction of a frame, and the five extra frames cover that and the
    // removal itself.
    Frames(static_cast<int>(KDetachableBall::HoleBlowSeconds / 0.02f) + 5, 0.02);
    EXPECT_EQ(engine::GameObject::Find("LavaBallHoleBlow"), nullptr) << "removed after its time";
}

}  // namespace
