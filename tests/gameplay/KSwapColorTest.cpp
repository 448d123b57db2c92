// Colour-swapping marbles and the special items' marble numbers.
#include "gameplay/specials/KSwapColor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KLevelTimer.h"
#include "gameplay/KMetaData.h"
#include "gameplay/LevelData.h"
#include "gameplay/LevelType.h"
#include "gameplay/specials/KSpecialArenaItem.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArenaData.h"
#include "support/SpecialMarbleFixture.h"

namespace {

using T = KBallType;

class KSwapColorTest : public testsupport::SpecialMarbleTest {
protected:
    KSwapColorTest() {
        // A fixed seed makes the random gaps between swaps the same on each run.
        Reseed(3);
        main->currentLevel.SwapColorAverageChange = 4;
        main->currentLevel.SwapColorBallPercentage = 30;
        main->currentLevel.typeOfballs = {T::red, T::blue, T::green, T::purple};
        // SwapColor compares this clock with the static nextTime. The tests set both by hand
        // instead of waiting for a swap to fall due.
        timer = main->TimerInstance();
    }

    // Sets the flag and attaches the graphic together: the flag selects the marble for swapping,
    // and the colour changes partway through an animation.
    KBall* Swapping(KBall* ball) {
        ball->isSwapColor = true;
        KSwapColor::AttachGraphic(*ball);
        return ball;
    }

    KLevelTimer* timer = nullptr;
};

TEST_F(KSwapColorTest, TheSwapTablePairsEachFamilyWithinItself) {
    const auto& matrix = KSwapColor::swapMatrix();
    // Six colours in six families: plain, firefly, reverse, slow, stop and plus5.
    EXPECT_EQ(matrix.size(), 36u);
    const std::pair<T, T> pairs[] = {
        {T::red, T::blue},           {T::green, T::purple},         {T::yellow, T::orange},
        {T::red_firefly, T::blue_firefly}, {T::green_reverse, T::purple_reverse}, {T::red_slow, T::blue_slow},
        {T::yellow_stop, T::orange_stop},   {T::orange_plus5, T::yellow_plus5},     {T::green_slow, T::purple_slow},
    };
    for (auto [a, b] : pairs) {
        EXPECT_EQ(matrix.at(a), b) << ToString(a);
        EXPECT_EQ(matrix.at(b), a) << ToString(b);
    }
    for (const auto& [from, to] : matrix) {
        // Dropping the last digit leaves the family: red_slow is 121 and blue_slow 122, and both
        // give 120.
        EXPECT_EQ(ToCode(from) - ToCode(from) % 10, ToCode(to) - ToCode(to) % 10) << "same family";
        EXPECT_EQ(matrix.at(to), from) << "both ways";
    }
    T partner;
    // The result says whether a partner exists, and the partner itself comes back through the
    // second argument. A mine has none, so just the result is looked at.
    EXPECT_FALSE(KSwapColor::Partner(T::mine_ball, partner));
}

TEST_F(KSwapColorTest, ASwappingMarbleTurnsToItsPartnerAndBackAtEachSwap) {
    Chains({{T::green_slow, T::red, T::blue}});
    KBall* slow = Swapping(Ball(0, 0));
    KBall* red = Swapping(Ball(0, 1));
    KBall* plain = Ball(0, 2);
    // A swap is due as soon as the clock reaches nextTime, so equal values are enough.
    timer->time = 10;
    KSwapColor::nextTime = 10;
    KSwapColor::SwapColor();
    Frames(40, 0.02);  // the animation reaches its swap moment
    EXPECT_EQ(slow->Type(), T::purple_slow);
    EXPECT_EQ(red->Type(), T::blue);
    // This blue marble would have turned red if the swap went by colour alone.
    EXPECT_EQ(plain->Type(), T::blue) << "only swapping marbles swap";
    // The first swap moved nextTime forward; jumping the clock there makes the second one due at
    // once.
    timer->time = KSwapColor::nextTime;
    KSwapColor::SwapColor();
    Frames(40, 0.02);
    EXPECT_EQ(slow->Type(), T::green_slow);
    EXPECT_EQ(red->Type(), T::red);
}

TEST_F(KSwapColorTest, SwapsComeEveryMeanOnLateLevelsAndAtRandomBefore) {
    struct Case {
        int32_t level;
        float low, high;
    };
    // With a mean of 4, level 700 waits exactly 4 each time, while level 600 draws a gap between 1
    // and 9.
    for (const Case& c : {Case{700, 4, 4}, Case{600, 1, 9}}) {
        SCOPED_TRACE(c.level);
        main->currentLevel.levelIndex = c.level;
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) {
            // Both values are put back on every round, so each call is due and the new gap is
            // measured from 100.
            timer->time = 100;
            KSwapColor::nextTime = 100;
            KSwapColor::SwapColor();
            const float gap = KSwapColor::nextTime - 100;
            EXPECT_GE(gap, c.low);
            EXPECT_LE(gap, c.high);
            // The cast drops the fraction, so 4.7 counts as 4. The set holds at most the nine
            // whole numbers from 1 to 9, and over four of them must turn up in 200 draws.
            seen.insert(static_cast<int>(gap));
        }
        if (c.low != c.high) {
            EXPECT_GT(seen.size(), 4u) << "the random gaps spread";
        }
    }
    // Before its time nothing swaps.
    timer->time = 5;
    // The clock is one short of the due time, and an unchanged nextTime shows that the call did
    // nothing.
    KSwapColor::nextTime = 6;
    KSwapColor::SwapColor();
    EXPECT_EQ(KSwapColor::nextTime, 6);
}

TEST_F(KSwapColorTest, TheTutorialMarbleTakesTheFirstColourWithItsPartnerInTheLevel) {
    struct Case {
        std::vector<T> kinds;
        T expected;
    };
    // The list is searched in its own order. In the second case yellow is passed over because
    // orange is missing, and green is taken because purple is there, even though blue stands
    // between them.
    const Case cases[] = {
        {{T::red, T::blue}, T::red},
        {{T::yellow, T::green, T::blue, T::purple}, T::green},
        {{T::red, T::green}, T::ball_colorChanger},  // no pair: it keeps its code
    };
    for (const Case& c : cases) {
        main->currentLevel.typeOfballs = c.kinds;
        KBall* ball = KBallPool::InstancePath()->TakeFromBallPool();
        // The marble starts with the colour changer's own code, which is what remains when no pair
        // is found.
        ball->SetBallTexture(T::ball_colorChanger);
        KSwapColor::SetSwapColorBallTypeForTutorial(*ball);
        EXPECT_EQ(ball->Type(), c.expected);
    }
}

TEST_F(KSwapColorTest, ThePredefinedTutorialMarbleEntersSwappingWithItsGraphic) {
    // Yellow has no orange here, so the tutorial marble must skip it and become red, whose partner
    // blue is in the level.
    main->currentLevel.typeOfballs = {T::yellow, T::red, T::blue};
    main->currentLevel.randomesFactorForBallsInPath = {1};
    KMetaData::SetRandomesFactorMatrix();
    // The first entry is the first marble to enter, which is why the chain's first ball is
    // examined below.
    path->predefinedFirstEnteringBallsForThisLevel = std::vector<T>{T::ball_colorChanger, T::yellow};
    path->ControlInsertingBalls(true);
    KBall* made = path->chainOfAllBalls->First()->Value()->FirstBall();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Type(), T::red);
    EXPECT_TRUE(made->isSwapColor);
    EXPECT_TRUE(made->swapColorRoot);
    // The path's tutorial flag is down again once the marble has been made.
    EXPECT_FALSE(path->isSwapColorTutorialMarble);
}

TEST_F(KSwapColorTest, TheControllerRunsTheSwapClockOnEveryFixedStep) {
    Chains({{T::red, T::green}});
    KBall* red = Swapping(Ball(0, 0));
    main->gameIsStarted = true;
    // Zero makes a swap due at the first fixed step.
    KSwapColor::nextTime = 0;
    main->FixedUpdate();
    Frames(40, 0.02);
    EXPECT_EQ(red->Type(), T::blue);
    main->currentLevel.SwapColorBallPercentage = 0;  // no swap level any more
    KSwapColor::nextTime = 0;
    main->FixedUpdate();
    // The marble is blue by now, so a swap that still ran would have turned it back to red.
    Frames(40, 0.02);
    EXPECT_EQ(red->Type(), T::blue);
}

// ---- Special items --------------------------------------------------------------------------

class KSpecialArenaItemTest : public testsupport::SpecialMarbleTest {
protected:
    KSpecialArenaItemTest() {
        Reseed(9);
        KArenaData::arenaPlaying = true;
        KArenaData::arenaLevelIndex = 0;
    }
    // The arena flag is static and would carry over into other tests.
    ~KSpecialArenaItemTest() override { KArenaData::arenaPlaying = false; }
};

TEST_F(KSpecialArenaItemTest, TheListHoldsDistinctSortedNumbersBelowTheBound) {
    main->currentLevel.specialArenaItemCount = 12;
    main->currentLevel.timeForInsertingBalls = 30;
    main->currentLevel.percentageForEndingSpeedUp = 20;
    const int32_t bound = KSpecialArenaItem::UpperBound();
    // Twelve distinct numbers need a bound above 12, or the list would come out short.
    EXPECT_GT(bound, 12);
    KSpecialArenaItem::CreateIndexList();
    const auto& list = KSpecialArenaItem::itemIndexes;
    EXPECT_EQ(KSpecialArenaItem::itemIndexesCount, 12);
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
    // A set drops duplicates, so equal sizes mean that no number was drawn twice.
    EXPECT_EQ(std::set<int32_t>(list.begin(), list.end()).size(), list.size());
    // The list is sorted, so its last entry is the largest. The bound itself is excluded.
    EXPECT_LT(list.back(), bound);
    // More items than numbers: the redraw limit ends the list short.
    main->currentLevel.specialArenaItemCount = bound + 5;
    KSpecialArenaItem::CreateIndexList();
    // The numbers run from 0 to bound - 1, so bound of them is the most a list without duplicates
    // can hold, though five more were asked for.
    EXPECT_EQ(KSpecialArenaItem::itemIndexesCount, bound);
    // Outside the arena, without a ranking event, there are none.
    KArenaData::arenaPlaying = false;
    KSpecialArenaItem::CreateIndexList();
    EXPECT_EQ(KSpecialArenaItem::itemIndexesCount, 0);
}

TEST_F(KSpecialArenaItemTest, TimedAndBossLevelsDrawBelow200) {
    constexpr int32_t kLevel = 9001;  // in no shipped table
    // The current level and the level table are shared, so the level is put back and the added
    // entry erased at the end.
    const int32_t before = KMetaData::CurrentLevel();
    for (LevelType type : {LevelType::TIMED, LevelType::VIZOZUD}) {
        LevelData entry;
        entry.levelType = type;
        // Stored before the level is made current, so that its type can be found under that
        // number.
        KMetaData::GetAllLevelsData()[kLevel] = entry;
        KMetaData::SetCurrentLevel(kLevel);
        EXPECT_EQ(KSpecialArenaItem::UpperBound(), 200);
    }
    KMetaData::GetAllLevelsData().erase(kLevel);
    KMetaData::SetCurrentLevel(before);
}

TEST_F(KSpecialArenaItemTest, AnItemGoesOnTheMarbleOfItsNumberAndComesBackFromThePool) {
    // The list names the marbles that get an item, and currentIndex points at the next number
    // still to be handed out.
    KSpecialArenaItem::itemIndexes = {3, 5};
    KSpecialArenaItem::itemIndexesCount = 2;
    KSpecialArenaItem::currentIndex = 0;
    // Prepares a plain red marble as if it were the given number in order of creation. The pooled
    // marble may have been used before, so its attached mark is cleared first.
    auto offer = [&](int32_t number) {
        main->ballsCreated = number;
        KBall* ball = KBallPool::InstancePath()->TakeFromBallPool();
        ball->SetBallTexture(T::red);
        ball->IsSpecialEffectAttached = false;
        path->OfferSpecialKinds(*ball, false);
        return ball;
    };
    EXPECT_FALSE(offer(2)->specialArenaItemSprite);
    KBall* third = offer(3);
    EXPECT_TRUE(third->specialArenaItemSprite);
    EXPECT_EQ(KSpecialArenaItem::currentIndex, 1);
    // Pushed back off the start before it reached the path: the item is offered again.
    third->positionInPath = -10;
    KBallPool::InstancePath()->ReturnToBallPool(third);
    // Going back to the pool from before the start steps the index from 1 to 0, which makes number
    // 3 the next one again.
    EXPECT_EQ(KSpecialArenaItem::currentIndex, 0);
    KLevelPath::hasReversedBalls = true;
    EXPECT_FALSE(offer(4)->specialArenaItemSprite) << "not on a marble back from the stack";
    KLevelPath::hasReversedBalls = false;
    // Marble 4 takes the item meant for number 3: the number has to be reached, not matched
    // exactly. Otherwise an item given back would be lost, since marble 3 won't be created again.
    EXPECT_TRUE(offer(4)->specialArenaItemSprite);
}

TEST_F(KSpecialArenaItemTest, AnArenaLevelAlreadyScoredShowsNone) {
    main->currentLevel.specialArenaItemCount = 3;
    EXPECT_EQ(KSpecialArenaItem::ItemCount(), 3);
    KArenaData scored;
    // A stored score for this level's index is enough to drop the item count from 3 to 0.
    scored.arenaLevels = {{main->currentLevel.levelIndex, 1200}};
    KPlayerPrefs::SetArenaData(KPlayerPrefs::Serialize(scored));
    EXPECT_EQ(KSpecialArenaItem::ItemCount(), 0);
}

}  // namespace
