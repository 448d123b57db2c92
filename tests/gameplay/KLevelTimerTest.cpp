/*
 * Checks the clocks of a level, which share the frame time but run under different conditions.
 * Each test advances whole seconds in a chosen game flow and reads the totals. The flow and pause
 * flags are static in KMain, so the fixture resets them before and after each test.
 */
#include "gameplay/KLevelTimer.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "gameplay/KMain.h"
#include "support/EngineFixture.h"

namespace {

using Flow = KMain::GameFlow;

class KLevelTimerTest : public testsupport::EngineTest {
protected:
    KLevelTimerTest() {
        KMain::ResetForTests();
        timer = engine::GameObject::Create("KMain")->AddComponent<KLevelTimer>();
    }
    ~KLevelTimerTest() override { KMain::ResetForTests(); }

    // A second of frames in the given flow.
    void Second(Flow flow) {
        // The flow stays set after the call, and 50 frames of 0.02 s add up to one second.
        KMain::GF(flow);
        Frames(50, 0.02);
    }

    KLevelTimer* timer = nullptr;
};

TEST_F(KLevelTimerTest, EachClockCountsItsOwnFlows) {
    Second(Flow::FORWARD);
    Second(Flow::SLOW);
    Second(Flow::BACKWARD);
    Second(Flow::MINORSLOW);
    // All four flows count in full here, while forward and slow time each pick out their own
    // second.
    EXPECT_NEAR(timer->Time(), 4.0f, 1e-3f);
    EXPECT_NEAR(timer->TimeFORWARD(), 1.0f, 1e-3f);
    EXPECT_NEAR(timer->TimeSLOW(), 0.5f, 1e-3f);  // slow play counts half
    EXPECT_NEAR(timer->TimeNoBoosterBlocking(), 4.0f, 1e-3f);
}

TEST_F(KLevelTimerTest, APauseStopsEveryClockAndASpecialBlockOnlyTheBoosterOne) {
    Second(Flow::FORWARD);
    // The flow is still FORWARD, so only the pause can be what holds the clocks at 1.
    KMain::isGamePaused = true;
    Second(Flow::FORWARD);
    EXPECT_NEAR(timer->Time(), 1.0f, 1e-3f);
    EXPECT_NEAR(timer->TimeFORWARD(), 1.0f, 1e-3f);

    KMain::isGamePaused = false;
    // Set after frames have already run, since the timer's first frame clears this flag.
    timer->SpecialBlock = true;
    Second(Flow::FORWARD);
    EXPECT_NEAR(timer->Time(), 2.0f, 1e-3f);
    // The blocked second reached the general clock, now at 2, but not this one.
    EXPECT_NEAR(timer->TimeNoBoosterBlocking(), 1.0f, 1e-3f);

    timer->ResetTimer();
    EXPECT_EQ(timer->Time(), 0.0f);
    EXPECT_EQ(timer->TimeFORWARD(), 0.0f);
    EXPECT_EQ(timer->TimeSLOW(), 0.0f);
    EXPECT_EQ(timer->TimeNoBoosterBlocking(), 0.0f);
    EXPECT_FALSE(timer->SpecialBlock);
}

TEST_F(KLevelTimerTest, TheFirstFrameStartsFromZero) {
    timer->SpecialBlock = true;
    Frames(1, 0.02);
    // The first frame resets the timer and then counts its own 0.02 s. A block set before that
    // frame is therefore lost.
    EXPECT_FALSE(timer->SpecialBlock);
    EXPECT_NEAR(timer->Time(), 0.02f, 1e-4f);
}

}  // namespace
