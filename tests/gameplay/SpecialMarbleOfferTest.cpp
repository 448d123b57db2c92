/*
 * Checks when a marble turns into a mine, skull or pearl and when it must stay plain. A table
 * pairs each kind's marble code with its rate field in the level, its random generator and its
 * offer function, so one loop covers the three. Tests set the rate and the static KLevelPath flags
 * first, then offer a pooled marble and read its type and effect flag. The last test feeds a path
 * instead, to see which kind wins when several could.
 */
#include "gameplay/specials/SpecialMarbleOffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KMetaData.h"
#include "gameplay/specials/KMine.h"
#include "gameplay/specials/KPearl.h"
#include "gameplay/specials/KSkull.h"
#include "support/MarbleLevelFixture.h"
#include "support/PathFixtures.h"

namespace {

using T = KBallType;

// One row per kind. The rate is a pointer to a KLevel field, so a test writes it through the
// current level; random returns a reference, so assigning to the call reseeds the kind's
// generator.
struct Kind {
    std::string name;
    T code;
    float KLevel::*rate;
    std::function<engine::Random&()> random;
    std::function<bool(KBall&)> offer;
};

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"mine", T::mine_ball, &KLevel::mineAverageShow, KMine::randomGenerator, KMine::AddMineSprite},
        {"skull", T::skull_ball, &KLevel::skullAverageShow, KSkull::randomGenerator, KSkull::AddSkullSprite},
        {"pearl", T::pearl_ball, &KLevel::pearlAverageShow, KPearl::randomGenerator, KPearl::AddPearlSprite},
    };
    return kinds;
}

class SpecialMarbleOfferTest : public testsupport::MarbleLevelTest {
protected:
    SpecialMarbleOfferTest() { path = AddPath(testsupport::StraightPathPoints(20000)); }

    // A marble of `type` as the feed hands it to the kinds (`reuse` is made plain again).
    static KBall* Fresh(T type, KBall* reuse = nullptr) {
        KBall* ball = reuse ? reuse : KBallPool::InstancePath()->TakeFromBallPool();
        ball->DePearl();
        ball->SetBallTexture(type);
        ball->IsSpecialEffectAttached = false;
        return ball;
    }

    // How many of `count` plain marbles the kind takes.
    static int Taken(const Kind& kind, int count) {
        int taken = 0;
        // One pooled marble serves the whole count: Fresh turns it back to plain red before each
        // offer, so an accepted marble does not spoil the next one.
        KBall* ball = Fresh(T::red);
        for (int i = 0; i < count; ++i)
            if (kind.offer(*Fresh(T::red, ball))) ++taken;
        return taken;
    }

    KLevelPath* path = nullptr;
};

TEST_F(SpecialMarbleOfferTest, PlainMarblesAreTakenAtTheLevelsRate) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        // The fixed seed makes the count repeatable. A rate of 30 acts as a percentage: 2000
        // offers give about 600, and the limits allow 10 percent either side.
        kind.random() = engine::Random(11);
        main->currentLevel.*kind.rate = 30;
        const int taken = Taken(kind, 2000);
        EXPECT_GT(taken, 540);
        EXPECT_LT(taken, 660);
        main->currentLevel.*kind.rate = 0;
        EXPECT_EQ(Taken(kind, 200), 0);
    }
}

TEST_F(SpecialMarbleOfferTest, PredefinedReversedAndSpecialMarbles) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        // At 100 a refusal cannot come from the draw, so the zeros below come from the flags.
        main->currentLevel.*kind.rate = 100;

        KLevelPath::createdBallIsPredefined = true;
        EXPECT_EQ(Taken(kind, 20), 0) << "a predefined plain marble stays plain";
        KLevelPath::createdBallIsPredefined = false;
        KLevelPath::hasReversedBalls = true;
        EXPECT_EQ(Taken(kind, 20), 0) << "a marble back from the reversed stack stays plain";

        // The kind's own code is taken whatever the draw, from the stack or a predefined list.
        main->currentLevel.*kind.rate = 0.001f;
        KLevelPath::createdBallIsPredefined = true;
        // The predefined flag that kept red marbles plain does not hold back the kind's own code,
        // and neither does a rate close to zero.
        KBall* own = Fresh(kind.code);
        EXPECT_TRUE(kind.offer(*own));
        EXPECT_TRUE(own->IsSpecialEffectAttached);
        EXPECT_EQ(own->Type(), kind.code);
        // Already special: no second kind.
        EXPECT_FALSE(kind.offer(*own));
        KLevelPath::createdBallIsPredefined = false;
        KLevelPath::hasReversedBalls = false;
        // A rate of exactly zero refuses even the kind's own code, with both flags cleared.
        main->currentLevel.*kind.rate = 0;
        EXPECT_FALSE(kind.offer(*Fresh(kind.code))) << "no rate, no kind";
    }
}

// With the rate at 100 the type alone decides: the five special types are refused, while plain
// green becomes a pearl and gets its pearlPart.
TEST_F(SpecialMarbleOfferTest, PearlsAreMadeOnlyFromPlainColours) {
    main->currentLevel.pearlAverageShow = 100;
    for (T type : {T::red_reverse, T::blue_slow, T::green_stop, T::yellow_plus5, T::ball_stone})
        EXPECT_FALSE(KPearl::AddPearlSprite(*Fresh(type))) << ToString(type);
    KBall* plain = Fresh(T::green);
    EXPECT_TRUE(KPearl::AddPearlSprite(*plain));
    EXPECT_EQ(plain->Type(), T::pearl_ball);
    EXPECT_TRUE(plain->pearlPart.has_value());
}

TEST_F(SpecialMarbleOfferTest, TheFeedOffersEachNewMarbleToTheKindsInOrder) {
    struct Case {
        float mine, skull, pearl;
        T made;
    };
    // Each row switches off the kinds before the expected one: with mine at 0 and skull and pearl
    // at 100, the marble must become a skull.
    const Case cases[] = {
        {100, 100, 100, T::mine_ball},
        {0, 100, 100, T::skull_ball},
        {0, 0, 100, T::pearl_ball},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.made));
        ResetLevelState();
        path = AddPath(testsupport::StraightPathPoints(20000));
        main->currentLevel.typeOfballs = {T::red, T::blue};
        main->currentLevel.randomesFactorForBallsInPath = {1};
        KMetaData::SetRandomesFactorMatrix();
        main->currentLevel.mineAverageShow = c.mine;
        main->currentLevel.skullAverageShow = c.skull;
        main->currentLevel.pearlAverageShow = c.pearl;
        path->ControlInsertingBalls(true);
        KBall* made = path->chainOfAllBalls->First()->Value()->FirstBall();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Type(), c.made);
        EXPECT_TRUE(made->IsSpecialEffectAttached);
    }
}

}  // namespace
