// The debug switch that keeps a level from being lost, on real levels run by the frame loop.
#include <gtest/gtest.h>

#include <string>

#include "LevelSimulation.h"
#include "devtools/LevelEndBlocker.h"
#include "engine/Engine.h"
#include "support/ScopedAssetsFolder.h"

namespace {

struct BlockerOn {
    BlockerOn() { LevelEndBlocker::ShouldBlockEnd = true; }
    ~BlockerOn() { LevelEndBlocker::ShouldBlockEnd = false; }
};

// Level 2 left alone: its marbles reach the hole at about frame 1740.
LevelSimulation::Settings LevelTwo() { return {.level = 2, .seed = 0, .frameDt = 1.0 / 60.0}; }

TEST(LevelEndBlockerTest, MarblesInTheHoleEndTheLevelOnlyWithoutTheBlocker) {
    engine::LogCapture quiet;
    {
        LevelSimulation sim(LevelTwo());
        ASSERT_TRUE(sim.Start()) << sim.StartError();
        sim.Run(2100);
        ASSERT_TRUE(sim.Ended());
        ASSERT_EQ(sim.Result(), "loss");
    }
    BlockerOn blocker;
    LevelSimulation sim(LevelTwo());
    ASSERT_TRUE(sim.Start()) << sim.StartError();
    sim.Run(2600);
    EXPECT_FALSE(sim.Ended());
}

TEST(LevelEndBlockerTest, ClearingTheBoardStillWinsWithTheBlockerOn) {
    engine::LogCapture quiet;
    BlockerOn blocker;
    LevelSimulation sim({.level = 1, .seed = 5, .frameDt = 1.0 / 60.0});
    auto script = engine::ScriptedInput::FromFile(testsupport::FixturePath("win-level-1.txt"),
                                                  engine::ScriptedInput::PointerY::FromTop);
    ASSERT_NE(script, nullptr);
    sim.AddInput(std::move(script));
    ASSERT_TRUE(sim.Start()) << sim.StartError();
    sim.Run(2300);
    ASSERT_TRUE(sim.Ended());
    EXPECT_EQ(sim.Result(), "win");
}

}  // namespace
