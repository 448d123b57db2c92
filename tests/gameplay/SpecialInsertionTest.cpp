// The twelve special kinds a new marble is offered at insertion, in their order, and the
// decisions of the kinds that have no test of their own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KLevelTimer.h"
#include "gameplay/KMetaData.h"
#include "gameplay/specials/KDragonfly.h"
#include "gameplay/specials/KFirefly.h"
#include "gameplay/specials/KFrozen.h"
#include "gameplay/specials/KGemBall.h"
#include "gameplay/specials/KLavaBall.h"
#include "gameplay/specials/KPearl.h"
#include "gameplay/specials/KSpecialArenaItem.h"
#include "gameplay/specials/KStoneBall.h"
#include "gameplay/specials/KSwapColor.h"
#include "ranking/KArenaData.h"
#include "support/SpecialMarbleFixture.h"

namespace {

using T = KBallType;

class SpecialInsertionTest : public testsupport::SpecialMarbleTest {
protected:
    SpecialInsertionTest() {
        // A fixed seed makes the draws repeatable, which the counted ranges below rely on.
        Reseed(21);
        main->currentLevel.levelIndex = 30;
        main->currentLevel.typeOfballs = {T::red, T::blue, T::green, T::yellow, T::purple};
        main->currentLevel.timeForInsertingBalls = 60;
        main->TimerInstance();
    }
    // The flag is static and would otherwise stay on for the tests that follow.
    ~SpecialInsertionTest() override { KArenaData::arenaPlaying = false; }

    // A level on which every kind would take the marble; each row turns the winners before it off.
    void EveryKindOn() {
        KLevel& l = main->currentLevel;
        l.dragonflyToCollect = l.stoneCount = l.gemCount = l.lavaCount = 3;
        l.fireflyAverageShow = l.mineAverageShow = l.skullAverageShow = l.pearlAverageShow = 100;
        l.gummyAverageShow = 100;
        l.freezeAveragePercents = {100, 0, 0, 0};
        l.SwapColorAverageChange = 5;
        l.SwapColorBallPercentage = 100;
        KArenaData::arenaPlaying = true;
        SetUpLevel();
    }

    // What the level load, the path's creation and the controller's first frame set up.
    void SetUpLevel() {
        KLevel& l = main->currentLevel;
        // The clock goes back to 0 before the timers are reset and forward to 45 only at the end.
        // The count kinds draw their next time from the current advance time, so this order leaves
        // those times behind the marble and each kind is due.
        main->TimerInstance()->timeFORWARD = 0;
        KDragonfly::InitAverageShow(l);
        KStoneBall::InitAverageShow(l);
        KLavaBall::InitAverageShow(l);
        KGemBall::InitAverageShow(l);
        KDragonfly::ResetTimer();
        KStoneBall::ResetTimer();
        KLavaBall::ResetTimer();
        KGemBall::ResetTimer();
        KFrozen::Initialize(l);
        KSpecialArenaItem::itemIndexes = {0};
        KSpecialArenaItem::itemIndexesCount = 1;
        KSpecialArenaItem::currentIndex = 0;
        // With nothing entered yet, a count of 3 still has marbles to give, and the next one is
        // not the last, which would have to wait.
        main->dragonflyEntered = main->stoneEntered = main->gemEntered = main->lavaEntered = 0;
        // Past the count kinds' first marbles and their first timers.
        main->ballsCreated = 20;
        main->TimerInstance()->timeFORWARD = 45;
    }

    // A marble of `type` handed to the kinds as the feed hands a new one.
    KBall* Offer(T type, bool forceFirefly = false) {
        KBall* ball = KBallPool::InstancePath()->TakeFromBallPool();
        ball->SetBallTexture(type);
        // A pooled marble may have been used by an earlier offer, so its special state is cleared
        // before the kinds look at it. The marble stays out of the pool until the caller returns
        // it.
        ball->IsSpecialEffectAttached = false;
        ball->frozen = 0;
        ball->gummy = false;
        ball->gummyInPath = true;
        ball->isSwapColor = false;
        path->OfferSpecialKinds(*ball, forceFirefly);
        return ball;
    }

    // How many of `count` new red marbles `made` holds for.
    int Count(int count, const std::function<bool(const KBall&)>& made) {
        int n = 0;
        for (int i = 0; i < count; ++i) {
            KBall* ball = Offer(T::red);
            // The marble is judged before it goes back to the pool; returning it at once lets
            // thousands of draws reuse the same few marbles.
            if (made(*ball)) ++n;
            KBallPool::InstancePath()->ReturnToBallPool(ball);
        }
        return n;
    }
};

struct Row {
    const char* kind;
    std::function<void(KLevel&)> off;  // turns this kind off for the rows below
    std::function<bool(const KBall&)> made;
};

TEST_F(SpecialInsertionTest, TheFirstKindThatTakesTheMarbleWinsInTheFixedOrder) {
    // For kinds that change the marble's type. Firefly, special item, ice, gum and colour swap
    // leave the type red and are recognised by what they add.
    auto code = [](T c) { return [c](const KBall& b) { return b.Type() == c; }; };
    // The rows build on each other, so their order is the order under test. The dragonfly row runs
    // with everything on; by the pearl row the dragonfly, firefly, special item, mine and skull
    // are off, and pearl must win over all that remain.
    const std::vector<Row> rows = {
        {"dragonfly", [](KLevel& l) { l.dragonflyToCollect = 0; }, code(T::ball_dragonFly)},
        {"firefly", [](KLevel& l) { l.fireflyAverageShow = 0; },
         [](const KBall& b) { return b.Type() == T::red && b.fireflySprite; }},
        {"special item", [](KLevel&) { KArenaData::arenaPlaying = false; },
         [](const KBall& b) { return b.Type() == T::red && b.specialArenaItemSprite; }},
        {"mine", [](KLevel& l) { l.mineAverageShow = 0; }, code(T::mine_ball)},
        {"skull", [](KLevel& l) { l.skullAverageShow = 0; }, code(T::skull_ball)},
        {"pearl", [](KLevel& l) { l.pearlAverageShow = 0; }, code(T::pearl_ball)},
        {"gem", [](KLevel& l) { l.gemCount = 0; }, code(T::ball_gem)},
        {"stone", [](KLevel& l) { l.stoneCount = 0; }, code(T::ball_stone)},
        {"lava", [](KLevel& l) { l.lavaCount = 0; }, code(T::ball_lava)},
        {"frozen", [](KLevel& l) { l.freezeAveragePercents.clear(); },
         [](const KBall& b) { return b.frozen == 1 && !b.gummy && !b.isSwapColor; }},
        {"gummy", [](KLevel& l) { l.gummyAverageShow = 0; },
         [](const KBall& b) { return b.gummy && !b.isSwapColor; }},
        {"colour swap", [](KLevel&) {}, [](const KBall& b) { return b.isSwapColor && b.swapColorRoot; }},
    };
    EveryKindOn();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        // Needed for each row, because the previous row changed the level: intervals, entered
        // counts, timers and ice percentages must be worked out again from it.
        SetUpLevel();
        KBall* ball = Offer(T::red);
        EXPECT_TRUE(row.made(*ball));
        // One kind only: a marble that took a special kind carries nothing of the later ones.
        if (ball->IsSpecialEffectAttached) {
            EXPECT_TRUE(ball->frozen == 0 && !ball->gummy && !ball->isSwapColor);
        }
        KBallPool::InstancePath()->ReturnToBallPool(ball);
        row.off(main->currentLevel);
    }
}

TEST_F(SpecialInsertionTest, AMarbleBackFromTheReversedStackGetsNoRandomKindButIceGumOrSwap) {
    EveryKindOn();
    // Every rate is still at its highest, so the missing special kind can only be due to this
    // flag. Ice, gum and swap do not set IsSpecialEffectAttached and go on being offered.
    KLevelPath::hasReversedBalls = true;
    KBall* ball = Offer(T::red);
    EXPECT_FALSE(ball->IsSpecialEffectAttached);
    EXPECT_EQ(ball->Type(), T::red);
    EXPECT_EQ(ball->frozen, 1);
    // Ice is offered before gum, and gum before the colour swap, so each must be turned off to let
    // the next one show.
    main->currentLevel.freezeAveragePercents.clear();
    KFrozen::Initialize(main->currentLevel);
    EXPECT_TRUE(Offer(T::blue)->gummy);
    main->currentLevel.gummyAverageShow = 0;
    EXPECT_TRUE(Offer(T::green)->isSwapColor);
    // A firefly from the stack comes back with its firefly, whatever the rate draws.
    main->currentLevel.fireflyAverageShow = 0.001f;
    main->currentLevel.dragonflyToCollect = 0;
    KDragonfly::InitAverageShow(main->currentLevel);
    EXPECT_TRUE(Offer(T::yellow, true)->fireflySprite);
}

TEST_F(SpecialInsertionTest, TheFeedTurnsAFireflyFromTheStackIntoItsColourWithAFirefly) {
    main->currentLevel.fireflyAverageShow = 0.001f;
    main->currentLevel.randomesFactorForBallsInPath = {1};
    KMetaData::SetRandomesFactorMatrix();
    // The feed takes this code from the stack, makes a green marble of it and empties the stack.
    // With the firefly rate near zero, the sprite can only come from the code.
    path->reversedBalls = {T::green_firefly};
    path->ControlInsertingBalls(true);
    KBall* made = path->chainOfAllBalls->First()->Value()->FirstBall();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Type(), T::green);
    EXPECT_TRUE(made->fireflySprite);
    EXPECT_TRUE(path->reversedBalls.empty());
}

TEST_F(SpecialInsertionTest, IceLayersComeByTheFourPercentages) {
    struct Case {
        std::vector<float> percents;
        int layers, low, high;  // of 1000 marbles, how many get `layers`
    };
    // The four values are the chances of one to four layers. At 50 percent about 500 of 1000
    // marbles are expected, and the range of 50 either way is about three standard deviations. In
    // the row with 50 and 50, two layers get the half that one layer leaves. A value of -20 takes
    // nothing away from the four layers, which still come every time.
    const Case cases[] = {
        {{50, 0, 0, 0}, 1, 450, 550},
        {{0, 0, 0, 100}, 4, 1000, 1000},
        {{-20, 0, 0, 100}, 4, 1000, 1000},
        {{50, 50, 0, 0}, 2, 450, 550},
        {{50, 0, 0}, 1, 0, 0},  // not four: no ice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.percents));
        main->currentLevel.freezeAveragePercents = c.percents;
        // Has to follow each change of the percentages, so that the draws use the new ones.
        KFrozen::Initialize(main->currentLevel);
        const int n = Count(1000, [&](const KBall& b) { return b.frozen == c.layers; });
        EXPECT_GE(n, c.low);
        EXPECT_LE(n, c.high);
    }
    // Codes above 200 are never frozen.
    main->currentLevel.freezeAveragePercents = {100, 0, 0, 0};
    KFrozen::Initialize(main->currentLevel);
    EXPECT_EQ(Offer(T::ball_colorChanger)->frozen, 0);
}

TEST_F(SpecialInsertionTest, GumComesByTheIntegerDrawUpToTheRate) {
    main->currentLevel.gummyAverageShow = 10;
    // Draws 0 to 10 of 0 to 99 succeed: 11 in 100.
    const int n = Count(4000, [](const KBall& b) { return b.gummy; });
    EXPECT_GT(n, 380);
    EXPECT_LT(n, 500);
}

TEST_F(SpecialInsertionTest, NoRandomPearlFromAPowerUpCode) {
    // At this rate a marble that may become a pearl would do so, so a power-up code that stays as
    // it is was refused and not merely unlucky.
    main->currentLevel.pearlAverageShow = 100;
    for (int code = 101; code <= 186; ++code) {
        const T type = static_cast<T>(code);
        // The range has gaps and other kinds in it; codes without a name and codes that are no
        // power-up are passed over.
        if (ToString(type).empty() || !KBall::IsPowerup(type)) continue;
        EXPECT_NE(Offer(type)->Type(), T::pearl_ball) << code;
    }
}

TEST_F(SpecialInsertionTest, NoSwapWithoutBothColoursOfAPairInTheLevel) {
    main->currentLevel.SwapColorAverageChange = 5;
    main->currentLevel.SwapColorBallPercentage = 100;
    main->currentLevel.typeOfballs = {T::red, T::green};
    EXPECT_FALSE(Offer(T::red)->isSwapColor);
    EXPECT_FALSE(Offer(T::green)->isSwapColor);
    // Blue completes the pair with red, so red can now swap, while green still has no partner in
    // the level.
    main->currentLevel.typeOfballs = {T::red, T::green, T::blue};
    KBall* red = Offer(T::red);
    EXPECT_TRUE(red->isSwapColor);
    EXPECT_TRUE(red->swapColorRoot);
    EXPECT_FALSE(Offer(T::green)->isSwapColor);
}

TEST_F(SpecialInsertionTest, CountKindsRunOnTheAdvanceTimeWithTheGemsShorterInterval) {
    KLevel& l = main->currentLevel;
    l.gemCount = l.stoneCount = 3;
    KGemBall::InitAverageShow(l);
    KStoneBall::InitAverageShow(l);
    // 60 seconds of insertion shared by 3 marbles give an interval of 20; the gem shortens it to
    // nine tenths, 18.
    EXPECT_FLOAT_EQ(KGemBall::gemAverageShow, 0.9f * 20);
    EXPECT_FLOAT_EQ(KStoneBall::stoneAverageShow, 20);
    KLevelTimer* timer = main->TimerInstance();
    timer->time = 500;  // the level clock plays no part
    // The advance time is the sum of both parts, 8 + 2 = 10, and the next creation times are
    // counted from there.
    timer->timeFORWARD = 8;
    timer->timeSLOW = 2;
    for (int i = 0; i < 300; ++i) {
        KGemBall::SetNextCreationTime();
        // The gem comes after 0.6 to 1 of its interval, that is between 20.8 and 28. The stone's
        // draw is much wider, from 1 to 39 seconds after now, so between 11 and 49.
        EXPECT_GE(KGemBall::nextTime, 10 + 0.6f * 18);
        EXPECT_LT(KGemBall::nextTime, 10 + 18);
        KStoneBall::SetNextCreationTime();
        EXPECT_GE(KStoneBall::nextTime, 10 + 1);
        EXPECT_LT(KStoneBall::nextTime, 10 + 39);
    }
    // The last one of a count kind waits for the end of the insertion, even with its own code.
    l.gemCount = 0;
    // Gems are offered before stones, so they are turned off to leave the marble to the stone.
    KGemBall::InitAverageShow(l);
    main->ballsCreated = 20;
    // Two of three have entered, so the next stone is the last. Its timer is set to 0, which
    // leaves the wait for the end of the insertion as the only thing that can hold it back.
    main->stoneEntered = 2;
    KStoneBall::nextTime = 0;
    timer->timeFORWARD = 40;
    timer->timeSLOW = 0;
    KBall* early = Offer(T::ball_stone);
    EXPECT_FALSE(early->IsSpecialEffectAttached);
    // At 40 of 60 seconds the last stone was refused; at 51 the same marble is accepted, here by
    // calling the kind directly.
    timer->timeFORWARD = 51;
    EXPECT_TRUE(KStoneBall::AddStoneSprite(*early));
    EXPECT_EQ(main->stoneEntered, 3);
}

TEST_F(SpecialInsertionTest, AnExplicitCodeIsConvertedWhateverTheRate) {
    KLevel& l = main->currentLevel;
    l.lavaCount = 3;
    KLavaBall::InitAverageShow(l);
    // Set after InitAverageShow, so that the preparation of the level cannot replace it.
    KLavaBall::nextTime = 1e9f;  // the timer would never draw one
    // Marks the marble as given by the level and not drawn, which lets its lava code be converted
    // although the timer is far from due. It is the first of three, so the wait for the last one
    // does not apply.
    KLevelPath::createdBallIsPredefined = true;
    main->TimerInstance()->timeFORWARD = 1;
    KBall* ball = Offer(T::ball_lava);
    EXPECT_TRUE(ball->IsSpecialEffectAttached);
    EXPECT_EQ(main->lavaEntered, 1);
    // The flag is static, so it is put back for the tests that follow.
    KLevelPath::createdBallIsPredefined = false;
}

}  // namespace
