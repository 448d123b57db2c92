/*
 * Covers the bonus for shooting through the space between two chains. KGap::PopupateGaps fills the
 * static listOfGaps from the chains standing on the level's paths, and CheckGapNew tests one shot
 * against that list, given the landing point first and the starting point second. The list is a
 * snapshot, so the chains have to be placed before it is filled. A hit turns the gap's length into
 * a size, looks up the points in KGameSettings::gapValuesAndSize and adds them to the controller's
 * score and statistics.
 */
#include "gameplay/KGap.h"

#include <gtest/gtest.h>

#include "foundation/KGameSettings.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KMain.h"
#include "gameplay/LevelStatsForQuest.h"
#include "support/BonusLevelFixture.h"
#include "support/DebugSwitch.h"

namespace {

class KGapTest : public testsupport::BonusLevelTest {
protected:
    // Two chains of three marbles on `path` whose facing marbles lie `gap` path points apart;
    // the gap starts at path point 2280 (x = -7.72).
    void AddGap(KLevelPath* path, int32_t gap) {
        // Marbles are 640 points apart, so these stand at 1000, 1640 and 2280, and the last one
        // faces the gap.
        AddChain(path, 1000, {KBallType::red, KBallType::blue, KBallType::red});
        AddChain(path, 2280 + gap, {KBallType::green, KBallType::green, KBallType::yellow});
    }
};

TEST(KGapSize, RoundsTheGapToWholeMarbles) {
    struct Case {
        int32_t distance;
        int32_t size;
    };
    // The size is distance / 640 - 1, taken to one decimal and then rounded, and held between 1
    // and 10. For example, 2300 / 640 - 1 = 2.59, which becomes 2.6 and then 3.
    const Case cases[] = {
        {0, 1},    {1600, 1},  // 1.5: up to 2.5 marble lengths is size 1
        {1664, 2},             // 1.6
        {2240, 2},             // 2.5, half to even
        {2300, 3},             // 2.59 -> 2.6
        {2880, 4},             // 3.5, half to even
        {6400, 9}, {7039, 10}, {20000, 10},
    };
    for (const Case& c : cases) EXPECT_EQ(KGap::round_gap_size(c.distance), c.size) << c.distance;
}

TEST_F(KGapTest, GapsAreCutIntoSegmentsCarryingTheWholeLength) {
    KLevelPath* path = AddStraightPath(20000);
    AddGap(path, 7000);
    KGap::PopupateGaps();
    // 2280..5280, 5280..8280, 8280..9280, then the end point alone.
    ASSERT_EQ(KGap::listOfGaps.size(), 4u);
    const float xs[][2] = {{-7.72f, -4.72f}, {-4.72f, -1.72f}, {-1.72f, -0.72f}, {-0.72f, -0.72f}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(KGap::listOfGaps[i].left.x, xs[i][0], 1e-3) << i;
        EXPECT_NEAR(KGap::listOfGaps[i].right.x, xs[i][1], 1e-3) << i;
        // Each segment carries the full 7000, so a shot is paid for the whole gap whichever piece
        // it crosses.
        EXPECT_EQ(KGap::listOfGaps[i].distance, 7000);
    }
}

TEST_F(KGapTest, AShotAcrossAGapPaysByItsSize) {
    struct Case {
        int32_t gap;
        int32_t points;
    };
    // Sizes 1, 3 and 2 in this order; the narrower the gap, the more it pays.
    for (const Case c : {Case{1600, 10020}, Case{2300, 7020}, Case{2240, 8220}}) {
        SCOPED_TRACE(c.gap);
        main->scoreInCurrentLevel = 0;
        main->stats = std::make_shared<LevelStatsForQuest>();
        // Drops the previous round's path, whose gap would otherwise come first in the list.
        main->levelPaths.clear();
        AddGap(AddStraightPath(20000), c.gap);
        KGap::PopupateGaps();
        // Straight down through the middle of the gap, landing half a unit past it.
        const float x = -7.72f + 0.0005f * static_cast<float>(c.gap);
        KGap::CheckGapNew({x, -0.5f, 0}, {x, 5, 0});
        EXPECT_EQ(main->scoreInCurrentLevel, c.points);
        EXPECT_EQ(main->stats->gapsMade, 1);
    }
}

TEST_F(KGapTest, OnlyTheFirstGapInListOrderPays) {
    AddGap(AddStraightPath(20000, 0), 1600);
    AddGap(AddStraightPath(20000, 1), 2300);
    KGap::PopupateGaps();
    // The shot crosses both gaps and meets the one at y = 1 first on its way down, yet the path
    // added first pays: 10020 for size 1, not 7020 for size 3.
    KGap::CheckGapNew({-7.0f, -0.5f, 0}, {-7.0f, 5, 0});
    EXPECT_EQ(main->scoreInCurrentLevel, 10020);
    EXPECT_EQ(main->stats->gapsMade, 1);
}

TEST_F(KGapTest, ShotsThatEarnNothing) {
    AddGap(AddStraightPath(20000), 1600);
    KGap::PopupateGaps();
    // Lands 0.2 past the crossing: closer than a marble radius.
    KGap::CheckGapNew({-7.0f, -0.2f, 0}, {-7.0f, 5, 0});
    // Misses the gap, beside the chains.
    KGap::CheckGapNew({-8.5f, -0.5f, 0}, {-8.5f, 5, 0});
    EXPECT_EQ(main->scoreInCurrentLevel, 0);
    KGap::ClearGaps();
    // The same line pays when the gap is listed, as the test above shows, so only the cleared list
    // can stop it.
    KGap::CheckGapNew({-7.0f, -0.5f, 0}, {-7.0f, 5, 0});
    EXPECT_EQ(main->scoreInCurrentLevel, 0);
    EXPECT_EQ(main->stats->gapsMade, 0);
}

TEST_F(KGapTest, ALoneChainOrAnEmptyNeighbourMakesNoGap) {
    KLevelPath* path = AddStraightPath(20000);
    AddChain(path, 1000, {KBallType::red});
    KGap::PopupateGaps();
    EXPECT_TRUE(KGap::listOfGaps.empty());
    // An empty chain has no marble to measure from, so a second chain alone is not enough for a
    // gap.
    path->chainOfAllBalls->AddLast(path->chainOfAllBalls->NewChain());
    KGap::PopupateGaps();
    EXPECT_TRUE(KGap::listOfGaps.empty());
}

TEST_F(KGapTest, ASizeMissingFromTheTablePaysNothingAndSaysSo) {
    testsupport::DebugSwitch debug(true);
    auto& table = KGameSettings::gapValuesAndSize();
    const auto saved = table;
    // A gap of 1600 has size 1, the entry taken out here. The table is shared, so the copy is put
    // back once the shot is done.
    table.erase(1);
    AddGap(AddStraightPath(20000), 1600);
    KGap::PopupateGaps();
    KGap::CheckGapNew({-7.0f, -0.5f, 0}, {-7.0f, 5, 0});
    table = saved;
    EXPECT_EQ(main->scoreInCurrentLevel, 0);
    EXPECT_EQ(main->stats->gapsMade, 0);
    EXPECT_EQ(log.CountContaining("KGAP GAP DOESNT EXIST"), 1);
}

}  // namespace
