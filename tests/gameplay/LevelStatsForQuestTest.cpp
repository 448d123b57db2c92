/*
 * Checks the record of one level's play: destroyed marbles, power-up families, chakra kills, gaps,
 * combos and stars. Most tests fill a record by hand, while the long one plays on real chains and
 * reads the record that main keeps. CleanUp closes a record: it sorts the marbles into counts and
 * works out the stars, so those values are read after it. Stars depend on the current level's
 * table entry, the score in main and the player's earlier result, all of which have to be set
 * before CleanUp.
 */
#include "gameplay/LevelStatsForQuest.h"

#include <gtest/gtest.h>

#include "gameplay/KBallPool.h"
#include "gameplay/KChain.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KGap.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KRechainer.h"
#include "gameplay/specials/boosters/KBallsDestroyer.h"
#include "player/KPlayer.h"
#include "support/BonusLevelFixture.h"

namespace {

constexpr int32_t kLevel = 20;

class LevelStatsForQuestTest : public testsupport::BonusLevelTest {
protected:
    // Gives the current level star thresholds of 1000, 2000 and 3000, which the star checks below
    // rely on.
    LevelStatsForQuestTest() {
        LevelData entry;
        entry.scoreStars = {1000, 2000, 3000};
        KMetaData::GetAllLevelsData()[kLevel] = entry;
        KMetaData::SetCurrentLevel(kLevel);
    }
    // Separate from main->stats, the record that the played level fills.
    LevelStatsForQuest stats;
};

TEST_F(LevelStatsForQuestTest, AFireBallReplacesTheColourBombItGrewFrom) {
    stats.AddDestroyedBall(KBallType::red);
    stats.AddDestroyedBall(KBallType::colorBomb_ball);
    stats.AddDestroyedBall(KBallType::colorBomb_ball);
    // The fire ball takes one of the two bombs off the list, so a single bomb remains beside it.
    stats.AddDestroyedBall(KBallType::megakumbafire_ball);
    EXPECT_EQ(stats.allDestroyedBalls, (std::vector<KBallType>{KBallType::red, KBallType::colorBomb_ball,
                                                               KBallType::megakumbafire_ball}));
}

TEST_F(LevelStatsForQuestTest, CleanUpSortsPowerUpsByFamilyAndColourOnce) {
    for (KBallType type : {KBallType::blue_slow, KBallType::red_slow, KBallType::red, KBallType::orange_plus5,
                           KBallType::purple_reverse, KBallType::fire_ball})
        stats.AddDestroyedBall(type);
    stats.CleanUp();
    // A second call must change nothing; sorting twice would double the counts below.
    stats.CleanUp();
    stats.AddDestroyedBall(KBallType::red);  // after the clean-up: recorded, not sorted

    EXPECT_TRUE(stats.isCleaned);
    EXPECT_EQ(stats.GetNumberOf(KBallType::red_slow), 2);
    EXPECT_EQ(stats.GetNumberOf(KBallType::blue_slow), 0);  // only the family's first code
    EXPECT_EQ(stats.GetNumberOf(KBallType::red_plus5), 1);
    EXPECT_EQ(stats.GetNumberOf(KBallType::red_reverse), 1);
    // One from red itself and one from red_slow, which counts for its family and for its colour.
    // The red added after the clean-up is missing here but is part of the 7 recorded marbles.
    EXPECT_EQ(stats.GetNumberOf(KBallType::red), 2);
    EXPECT_EQ(stats.GetNumberOf(KBallType::blue), 1);
    EXPECT_EQ(stats.GetNumberOf(KBallType::orange), 1);
    EXPECT_EQ(stats.GetNumberOf(KBallType::purple), 1);
    EXPECT_EQ(stats.GetNumberOf(KBallType::fire_ball), 1);
    EXPECT_EQ(stats.GetNumberOf(KBallType::green), 0);
    // Two slow, one plus5 and one reverse; the fire ball is not counted among them.
    EXPECT_EQ(stats.GetAllPoweupsDestroyedCount(), 4);
    EXPECT_EQ(stats.allDestroyedBalls.size(), 7u);
}

TEST_F(LevelStatsForQuestTest, WhatEachChakraDestroyed) {
    // Marbles are filed under whichever destroyer is set at the time, so this comes before the
    // calls.
    stats.destroyerBallType = KBallType::firechakra_ball;
    for (int i = 0; i < 5; ++i) stats.AdToDictWithChackra(KBallType::red);
    stats.AdToDictWithChackra(KBallType::blue);
    stats.AdToDictWithChackra(KBallType::skull_ball);
    // The kind "any" sums over all victims, the skull included: 5 + 1 + 1.
    EXPECT_EQ(stats.GetNumberOf(KBallType::firechakra_ball, KBallType::any), 7);
    EXPECT_EQ(stats.GetNumberOf(KBallType::firechakra_ball, KBallType::red), 5);
    EXPECT_EQ(stats.GetNumberOf(KBallType::firechakra_ball, KBallType::green), 0);
    EXPECT_EQ(stats.GetNumberOf(KBallType::bounce_chakra, KBallType::any), 0);
}

TEST_F(LevelStatsForQuestTest, StarsReachedAndNewlyWon) {
    struct Case {
        int32_t score;
        int32_t previousStars;  // -1: never completed
        int32_t levelStars;
        int32_t newStars;
    };
    // Thresholds are inclusive: 2000 gives two stars and 2999 still two. New stars are the gain
    // over the earlier result and never negative: 3500 after 2 stars wins 3 - 2 = 1, while 1500
    // after 2 wins 0, not -1.
    const Case cases[] = {
        {2000, -1, 2, 2}, {999, -1, 0, 0}, {0, -1, 0, 0},   {3500, 2, 3, 1},
        {1500, 2, 1, 0},  {3000, 3, 3, 0}, {2999, 0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.score << " after " << c.previousStars);
        std::map<int32_t, LevelStats> scores;
        // A level never completed has no entry at all, which differs from an entry with 0 stars.
        if (c.previousStars >= 0) scores[kLevel] = LevelStats(1, c.previousStars);
        KPlayer::SetLevelScores(scores);
        main->scoreInCurrentLevel = c.score;
        LevelStatsForQuest played;
        played.CleanUp();
        EXPECT_EQ(played.levelStars, c.levelStars);
        EXPECT_EQ(played.newStarsWon, c.newStars);
    }
}

TEST_F(LevelStatsForQuestTest, ALevelWithoutATableEntryHasNoStars) {
    KMetaData::SetCurrentLevel(kLevel + 1000);
    // With the fixture's entry this score would be worth three stars.
    main->scoreInCurrentLevel = 5000;
    stats.CleanUp();
    EXPECT_EQ(stats.levelStars, 0);
    EXPECT_TRUE(stats.isCleaned);
}

// A stretch of play on the real chains: a gap shot, a chain reaction over three closing joints,
// the end-of-step rebuild, the settled combo series with the colour bomb it arms, a shockwave
// and a fire chakra blast, and the level's end.
TEST_F(LevelStatsForQuestTest, APlayedLevelFillsTheRecord) {
    using K = KBallType;
    KLevelPath* path = AddStraightPath(20000);
    // Each chain ends in two marbles of the colour that starts the next one, so all four joints
    // hold a run of three. Bursting them leaves only this red marble and the orange one at the
    // front.
    AddChain(path, 1000, {K::red, K::blue, K::blue});
    AddChain(path, 4000, {K::blue, K::green, K::green});
    AddChain(path, 6000, {K::green, K::yellow, K::yellow});
    AddChain(path, 8000, {K::yellow, K::purple, K::purple});
    AddChain(path, 10000, {K::purple, K::orange});
    main->currentLevel.levelIndex = kLevel;
    KBall* loaded = LoadShooter(K::red);

    // The shot crosses the gap between the first two chains (2280 .. 4000: size 2).
    KGap::PopupateGaps();
    // The path is centred on x = 0, so x = -7 is path position 3000, inside the gap.
    KGap::CheckGapNew({-7.0f, -0.5f, 0}, {-7.0f, 5, 0});
    EXPECT_EQ(main->scoreInCurrentLevel, 8220);

    // The shot's match at the last joint, then the three closing joints in a row.
    auto& chains = *path->chainOfAllBalls;
    main->insertedBall = K::purple;
    // DoCombo takes the chain behind the joint. As a shot's match, not a closing joint, it leaves
    // the combo counter at 0.
    chains.DoCombo(chains.Last()->Previous(), false, false);
    EXPECT_EQ(main->comboCounter, 0);
    // Stops short of the fourth chain, whose joint the shot has already burst. Each of the three
    // remaining joints raises the counter by one.
    for (auto* node = chains.First(); node != chains.Last()->Previous(); node = node->Next())
        chains.DoCombo(node, true, false);
    EXPECT_EQ(main->comboCounter, 3);

    // The end of the step: the rebuild, then the game flow settles the series.
    KRechainer::RechainWithoutDestroyedBalls_All();
    EXPECT_TRUE(main->somethingDestroyedSB);
    KChain::ballsEntered = true;
    main->SetSpeedByGameFlow();
    // The red marble loaded at the start has been turned into the bomb in place.
    EXPECT_EQ(loaded->Type(), K::colorBomb_ball);

    // A shockwave over the red marble left at the rear, and a fire chakra blast at the orange
    // one at the front (x = 0.64); then the next rebuild.
    Shoot(K::fire_ball, {-9.0f, 0.3f, 0});
    main->Booster3anim(nullptr);
    // Set before the blast, so the orange marble is filed under the fire chakra.
    main->stats->destroyerBallType = K::firechakra_ball;
    KBallsDestroyer::DestroyInRadius({0.64f, 0, 0}, 0.5);
    KRechainer::RechainWithoutDestroyedBalls_All();

    main->stats->CleanUp();
    const LevelStatsForQuest& record = *main->stats;
    EXPECT_EQ(record.gapsMade, 1);
    // The one series of three counts once as a double and once as a triple.
    EXPECT_EQ(record.doubleCombosCount, 1);
    EXPECT_EQ(record.tripleCombosCount, 1);
    struct Count {
        K kind;
        int32_t count;
    };
    for (const Count c :
         {Count{K::red, 1}, Count{K::blue, 3}, Count{K::green, 3}, Count{K::yellow, 3}, Count{K::purple, 3},
          Count{K::orange, 1}, Count{K::fire_ball, 1}, Count{K::colorBomb_ball, 1}})
        EXPECT_EQ(record.GetNumberOf(c.kind), c.count) << ToString(c.kind);
    // The 14 marbles of the five chains, plus the fire ball and the colour bomb.
    EXPECT_EQ(record.allDestroyedBalls.size(), 16u);
    EXPECT_EQ(record.GetNumberOf(K::firechakra_ball, K::any), 1);
    EXPECT_EQ(record.GetNumberOf(K::firechakra_ball, K::orange), 1);
    EXPECT_GT(main->scoreInCurrentLevel, 8220);
    EXPECT_EQ(record.levelStars, 3);
    EXPECT_EQ(record.newStarsWon, 3);
}

}  // namespace
