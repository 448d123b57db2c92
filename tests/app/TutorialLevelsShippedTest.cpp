// The shipped tutorial levels hold what their tutorials point at once the marbles have rolled in:
// enough marbles on the chain the tutorial popup counts in (the last chain of the first path),
// and the paths, goals and marble kinds the tutorial shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "LevelSimulation.h"
#include "engine/Log.h"
#include "foundation/Notifier.h"
#include "foundation/messages/BallsEnterTutorialMessage.h"
#include "gameplay/KBall.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/specials/KVizozud.h"
#include "levelflow/tutorials/TutorialLevels.h"
#include "levelflow/tutorials/TutorialPooledUI.h"

namespace {

// Plays each shipped tutorial level until its marbles have rolled in, then compares the board with
// what the tutorial points at. The table in the test pairs a level with a least marble count and
// an optional check; RollIn runs the simulation, fills this snapshot and hands it to the check.
// The snapshot holds plain pointers to marbles of the running level, so it may be used only while
// RollIn's simulation is alive.
struct Layout {
    std::vector<KBall*> counted;  // the counted chain, index 0 first (its last marble)
    size_t paths = 0;
    // Same order as the counted chain, and empty when the level has a single path.
    std::vector<KBall*> secondPath;
};

// The kinds a range shows "as they are", by marble code.
bool IsMine(const KBall* b) {
    return b->Type() == KBallType::mine_ball;
}
bool IsSkull(const KBall* b) {
    return b->Type() == KBallType::skull_ball;
}
bool IsPearl(const KBall* b) {
    return b->Type() == KBallType::pearl_ball;
}
bool IsPowerUp(const KBall* b) {
    // Both ends belong to the range, so 101 and 186 are power marbles and 100 and 187 are not.
    const int32_t code = ToCode(b->Type());
    return code >= 101 && code <= 186;
}

// One row of the table. A marble count of 0 accepts a chain of any length, so such a row tests
// only that the level starts, that its marbles roll in and whatever its check adds.
struct Case {
    int32_t level;
    const char* tutorial;
    int32_t marbles;  // the longest range's ToIndex
    // Empty by default; RollIn tests it before calling, since calling an empty std::function
    // throws.
    std::function<void(const Layout&)> check = {};
};

// Takes the list by value and reverses that copy, which turns the chain around so that index 0 is
// its last marble, the way the tutorial ranges count.
std::vector<KBall*> Reversed(std::vector<KBall*> balls) {
    std::reverse(balls.begin(), balls.end());
    return balls;
}

// Plays the level until its marbles have rolled in and checks the case there.
void RollIn(const Case& c) {
    const int32_t level = c.level;
    Layout layout;
    LevelSimulation sim({.level = level, .seed = 1});
    // A level that does not start is recorded as a failure and left, so the remaining levels are
    // still played.
    if (!sim.Start()) {
        ADD_FAILURE() << "level " << level << " does not start: " << sim.StartError();
        return;
    }
    bool entered = false;
    // The handler sets the flag from inside a Step call, so the subscription has to exist before
    // the stepping loop begins.
    auto subscription = CustomEventSystem::Notifier::Instance().Subscribe<BallsEnterTutorialMessage>(
        [&](const BallsEnterTutorialMessage&) { entered = true; });
    // The loop ends on the frame that brings the message; the limit of 6000 keeps a level whose
    // marbles never arrive from hanging the test.
    for (int frame = 0; frame < 6000 && !entered; ++frame) sim.Step();
    if (!entered) {
        ADD_FAILURE() << "the marbles of level " << level << " never rolled in";
        return;
    }
    const auto& paths = KMain::Instance()->levelPaths;
    layout.paths = paths.size();
    layout.counted = Reversed(TutorialPooledUI::LastChainBalls(paths[0].get()));
    // The second path is read only when there is one, as most rows need just the first.
    if (paths.size() > 1) layout.secondPath = Reversed(TutorialPooledUI::LastChainBalls(paths[1].get()));
    std::string kinds;
    // Lists the kinds in chain order, so a failed count shows what was on the chain instead.
    for (KBall* b : layout.counted) kinds += ToString(b->Type()) + " ";
    // ASSERT leaves RollIn on a short chain, so the checks can index without testing again. The
    // mine row asks for 8 marbles, which makes its counted[7] valid.
    ASSERT_GE(static_cast<int32_t>(layout.counted.size()), c.marbles) << "counted chain: " << kinds;
    if (c.check) c.check(layout);
}

TEST(TutorialLevelsShipped, EveryShippedTutorialLevelHoldsWhatItsTutorialShows) {
    engine::LogCapture quiet;
    const TutorialLevels levels;
    const std::vector<Case> cases = {
        {levels.AimTutorial(), "TutorialAim", 5},
        {levels.PowerUpTutorial(), "TutorialPowerUp", 3,
         [](const Layout& l) {
             // The half-open range covers indexes 1 and 2, which the row's minimum of 3 marbles
             // keeps within the chain.
             EXPECT_TRUE(std::any_of(l.counted.begin() + 1, l.counted.begin() + 3, IsPowerUp))
                 << "a power marble among the marked ones";
         }},
        {levels.DragonflyTutorial(), "TutorialDragonfly", 3,
         [](const Layout&) {
             EXPECT_EQ(KMetaData::GetLevelType(KMetaData::CurrentLevel()), LevelType::DRAGONFLY);
         }},
        {levels.ChakraTutorial(), "TutorialChakra", 0},
        {levels.FireflyTutorial(), "TutorialFirefly", 3},
        {levels.MineTutorial(), "TutorialMine", 8,
         [](const Layout& l) { EXPECT_TRUE(IsMine(l.counted[7])) << "marble 7 is the mine it shows"; }},
        {levels.GapTutorial(), "TutorialGap", 5,
         [](const Layout&) {
             EXPECT_EQ(KMetaData::GetLevelType(KMetaData::CurrentLevel()), LevelType::VIZOZUD);
             // The boss tutorial's guided shot must leave one stand, which the boss then moves
             // to: only then is the shooter freed.
             const auto& stands = KVizozud::GetVizozudData().instances;
             // The count is asserted before the line below indexes the stands.
             ASSERT_EQ(stands.size(), 2u) << "two stands";
             EXPECT_EQ(stands[static_cast<size_t>(KVizozud::currentVizozudInstanceIndex)].health, 1)
                 << "the first falls to the guided shot";
         }},
        {levels.TimedTutorial(), "TutorialTimed", 0,
         [](const Layout&) {
             EXPECT_EQ(KMetaData::GetLevelType(KMetaData::CurrentLevel()), LevelType::TIMED);
         }},
        {levels.FrozenTutorial(), "TutorialFrozen", 4},
        {levels.RainbowTutorial(), "TutorialRainbow", 48},
        {levels.SkullTutorial(), "TutorialSkull", 8,
         [](const Layout& l) { EXPECT_TRUE(IsSkull(l.counted[7])) << "marble 7 is the skull it shows"; }},
        {levels.ThunderboltTutorial(), "TutorialThunderbolt", 8},
        {levels.PearlBallTutorial(), "TutorialPearlBall", 10,
         [](const Layout& l) {
             // Looks at indexes 5, 6 and 7; one pearl among them is enough, and the minimum of 10
             // marbles keeps the range inside the chain.
             EXPECT_TRUE(std::any_of(l.counted.begin() + 5, l.counted.begin() + 8, IsPearl))
                 << "a pearl among the masked marbles";
         }},
        {levels.ShockwaveTutorial(), "TutorialShockwave", 9},
        {levels.ChakraPLBTutorial(), "TutorialChakraPLB", 0},
        {levels.ColorBombTutorial(), "TutorialColorBomb", 23},
        {levels.FireballTutorial(), "TutorialFireball", 28},
        {levels.SuperstormTutorial(), "TutorialSuperstorm", 45},
        {levels.SnowballTutorial(), "TutorialSnowball", 0},
        {levels.DoublePathTutorial(), "TutorialDoublePath", 7,
         [](const Layout& l) {
             // Without a second path the list below would be empty, so this stops first with the
             // clearer message.
             ASSERT_GE(l.paths, 2u) << "two paths";
             EXPECT_GE(l.secondPath.size(), 7u) << "the masks on the second path";
         }},
    };
    for (const Case& c : cases) {
        LevelData shipped;
        if (!KMetaData::TryGetLevel(c.level, shipped)) continue;  // above the shipped levels
        // Every failure inside RollIn carries this text; without it, a failed count would not say
        // which tutorial it belongs to.
        SCOPED_TRACE(std::string(c.tutorial) + " on level " + std::to_string(c.level));
        RollIn(c);
    }
}

}  // namespace
