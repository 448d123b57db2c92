/*
 * Checks the pool that lends overlay sets to special marbles and takes them back, counting the
 * idle sets of each kind. Sets pass from the pool to a marble and return when its state changes,
 * or are taken and released directly. The last test covers the summing of level fields, looked up
 * by name, into one percentage.
 */
#include "gameplay/specials/SpecialEffectsPool.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KLevel.h"
#include "support/MarbleLevelFixture.h"

namespace {

using Kind = SpecialBallEffectsTypes;
using Scenes::SceneGame::BallPool::SpecialEffectsPool;

class SpecialEffectsPoolTest : public testsupport::MarbleLevelTest {
protected:
    SpecialEffectsPool* pool = SpecialEffectsPool::Instance();
};

TEST_F(SpecialEffectsPoolTest, IceMeltingFromThreeLayersToTwoSwapsTheOverlaySets) {
    KBall* ball = KBallPool::InstancePath()->TakeFromBallPool();
    ball->frozen = 3;
    ball->SetFrozenSprite();
    // A copy, because DecrementFrozen puts the two-layer set in ball->ice and the old parts could
    // no longer be reached through it.
    const InGameBallParts three = *ball->ice;
    ball->DecrementFrozen();
    EXPECT_EQ(ball->currentIce, Kind::Ice2);
    EXPECT_EQ(pool->IdleCount(Kind::Ice3), 1u);
    EXPECT_FALSE(three.rotateablePart->activeSelf()) << "an idle set is put away";
    EXPECT_EQ(three.rotateablePart->parent(), &pool->gameObject());
    EXPECT_TRUE(ball->ice->rotateablePart->activeSelf());
    EXPECT_EQ(ball->ice->rotateablePart->parent(), ball->rotationRoot);
}

TEST_F(SpecialEffectsPoolTest, AKindWithOnlyATurningPartGivesSetsWithoutAStillPart) {
    InGameBallParts parts = pool->GetBallPart(Kind::Ice4);
    EXPECT_TRUE(parts.rotateablePart);
    EXPECT_FALSE(parts.nonRotateablePart);
    pool->ReleaseBallPart(parts, Kind::Ice4);
    EXPECT_EQ(pool->IdleCount(Kind::Ice4), 1u);
    EXPECT_EQ(pool->GetBallPart(Kind::Ice4), parts) << "the idle set is taken again";
}

TEST_F(SpecialEffectsPoolTest, ADoubleReturnIsReportedAndChangesNothing) {
    InGameBallParts parts = pool->GetBallPart(Kind::Sticky);
    pool->ReleaseBallPart(parts, Kind::Sticky);
    // Leaves only the messages of the second return to be counted.
    log.Clear();
    pool->ReleaseBallPart(parts, Kind::Sticky);
    EXPECT_EQ(pool->IdleCount(Kind::Sticky), 1u);
    EXPECT_EQ(log.CountContaining("twice", engine::LogLevel::Error), 1);
    // Returning no set at all is accepted and adds nothing to the idle ones.
    pool->ReleaseBallPart(std::nullopt, Kind::Sticky);
    EXPECT_EQ(pool->IdleCount(Kind::Sticky), 1u);
}

TEST_F(SpecialEffectsPoolTest, ThePercentageToShowSumsTheNamedLevelFields) {
    KLevel level;
    level.freezeAveragePercents = {10, 5, 2, 1};
    level.pearlAverageShow = 4;
    SpecialBallEffect effect;
    effect.percentageParts = {"freezeAveragePercents", "pearlAverageShow"};
    // A list field adds all its elements: 10 + 5 + 2 + 1 from the ice percentages and 4 from the
    // pearl rate make 22.
    EXPECT_FLOAT_EQ(effect.GetPercentageToShow(level), 22);
    EXPECT_EQ(log.CountContaining("Non existant field detected in the pool!"), 0);
    effect.percentageParts = {"pearlAverageShow", "noSuchField", "levelIndex"};
    // Each of the two unusable names adds nothing and logs one error, so only the pearl's 4
    // remains.
    EXPECT_FLOAT_EQ(effect.GetPercentageToShow(level), 4);
    EXPECT_EQ(log.CountContaining("Non existant field detected in the pool!", engine::LogLevel::Error), 2)
        << "a missing field and a field that is no number";
}

}  // namespace
