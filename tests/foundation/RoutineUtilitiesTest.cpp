/*
 * Drives coroutine handles, delayed calls and throttled calls frame by frame to pin down when each
 * starts, stops and finishes. The test routines report through counters owned by the tests, and
 * RunFor advances the game's frames together with an injected clock. A time scale of 0 halts the
 * game clock but not the injected one, which shows which of the two a wait depends on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/CoroutineRunner.h"
#include "foundation/CoroutineX.h"
#include "foundation/DelayedExecution.h"
#include "foundation/ThrottledAction.h"
#include "support/EngineFixture.h"
#include "support/ManualTimeProvider.h"

using Util::CoroutineX;

namespace {

// Ten milliseconds per frame. The checks keep margins of several frames, such as 0.05 s, around
// the expected moments so that frame rounding cannot tip them.
constexpr double kFrame = 0.01;

// The arguments are copied into the coroutine, but the counter still points at the caller's
// variable, which has to outlive the routine.
engine::Routine CountAfter(float seconds, int* counter) {
    co_await engine::WaitForSeconds(seconds);
    ++*counter;
}

// Never ends by itself: it goes only when its handle is stopped or restarted, or its host
// disappears. It ticks before each wait, so the first tick needs no frame to pass.
engine::Routine Forever(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await engine::NextFrame();
    }
}

class RoutineUtilitiesTest : public testsupport::EngineTest {
protected:
    // Moves the game's frames and the injected clock together.
    void RunFor(double seconds) {
        // The small tolerance absorbs rounding in the repeated additions, which could otherwise
        // add a frame. The clock moves before the step, so code run in that frame already sees the
        // new time.
        for (double t = 0; t + 1e-9 < seconds; t += kFrame) {
            clock->Advance(kFrame);
            app->Step(kFrame);
        }
    }
    std::shared_ptr<testsupport::ManualTimeProvider> clock =
        std::make_shared<testsupport::ManualTimeProvider>();
};

TEST_F(RoutineUtilitiesTest, CoroutineXRunsOnThePersistentRunner) {
    int done = 0;
    CoroutineX handle(CountAfter(0.5f, &done));
    EXPECT_FALSE(handle.IsRunning()) << "wrapped, not started";
    handle.Start();
    EXPECT_TRUE(handle.IsRunning());
    auto* runner = Util::CoroutineRunner::Instance();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->gameObject().name(), "CoroutineRunner");
    EXPECT_TRUE(runner->gameObject().IsPersistent());
    RunFor(0.6);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(handle.IsRunning());
}

// Copies share one state, so a start through the alias stops the routine begun through the
// original handle, and both then report on the new one.
TEST_F(RoutineUtilitiesTest, StartOnARunningHandleReplacesItsRoutine) {
    int oldTicks = 0, newDone = 0;
    CoroutineX handle;
    handle.Start(Forever(&oldTicks));
    CoroutineX alias = handle;  // copies are the same handle
    RunFor(0.05);
    alias.Start(CountAfter(0.1f, &newDone));
    int ticksAtRestart = oldTicks;
    RunFor(0.2);
    EXPECT_EQ(oldTicks, ticksAtRestart) << "the old routine was stopped";
    EXPECT_EQ(newDone, 1);
    EXPECT_FALSE(handle.IsRunning());
}

// Stop also lets go of the routine. A later Start therefore cannot resume it and logs a warning,
// leaving the handle idle.
TEST_F(RoutineUtilitiesTest, StopAndIdleHandles) {
    CoroutineX idle;
    idle.Stop();  // nothing to stop
    EXPECT_FALSE(idle.IsRunning());

    int ticks = 0;
    CoroutineX running;
    running.Start(Forever(&ticks));
    running.Stop();
    int at = ticks;
    RunFor(0.1);
    EXPECT_EQ(ticks, at);
    EXPECT_FALSE(running.IsRunning());

    running.Start();  // the routine was forgotten: nothing left to start
    EXPECT_FALSE(running.IsRunning());
    EXPECT_EQ(log.CountContaining("no routine left", engine::LogLevel::Warning), 1);
}

// The only handle is a temporary that dies inside the braces. The runner keeps the routine going,
// which is why the counter must be declared outside them.
TEST_F(RoutineUtilitiesTest, DroppingEveryCopyDoesNotStopTheRoutine) {
    int done = 0;
    { CoroutineX(CountAfter(0.1f, &done)).Start(); }
    RunFor(0.2);
    EXPECT_EQ(done, 1);
}

TEST_F(RoutineUtilitiesTest, WaitAllEndsWhenEveryHandleHasStopped) {
    struct Case {
        const char* name;
        std::vector<float> delays;  // < 0: a handle never started
        double endsBy;
    };
    const Case cases[] = {
        {"empty list", {}, 0},
        {"never started", {-1, -1}, 0},
        {"slowest first", {0.3f, 0.1f}, 0.3},
        {"slowest last", {0.1f, 0.3f}, 0.3},
    };
    for (const auto& c : cases) {
        int done = 0, finished = 0;
        std::vector<CoroutineX> list;
        for (float d : c.delays) {
            // A negative delay still wraps a routine, but the handle stays unstarted, and WaitAll
            // must count it as already finished.
            list.emplace_back(CountAfter(d < 0 ? 0 : d, &done));
            if (d >= 0) list.back().Start();
        }
        CoroutineX waiter;
        // The list and the pointer are passed as parameters because those are copied into the
        // coroutine. Captures would live in the lambda object, a temporary that is gone before the
        // routine resumes.
        waiter.Start([](std::vector<CoroutineX> l, int* f) -> engine::Routine {
            co_await CoroutineX::WaitAll(std::move(l));
            ++*f;
        }(list, &finished));
        // With nothing to wait for, the waiter runs to its end inside Start, before any frame is
        // stepped.
        if (c.endsBy == 0) {
            EXPECT_EQ(finished, 1) << c.name << ": ends at once";
            continue;
        }
        // For 0.3 s this looks at 0.25 s and then at 0.35 s, so the wait has to last until the
        // slowest handle, wherever it stands in the list.
        RunFor(c.endsBy - 0.05);
        EXPECT_EQ(finished, 0) << c.name;
        RunFor(0.1);
        EXPECT_EQ(finished, 1) << c.name;
    }
}

// The 2 s at scale 0 use up none of the 0.5 s delay. After that 0.45 s is still too short, and
// 0.55 s is enough.
TEST_F(RoutineUtilitiesTest, DelayedExecutionWaitsOnTheScaledClock) {
    int calls = 0;
    Util::DelayedExecution::Invoke([&] { ++calls; }, 0.5f);
    engine::Time::SetTimeScale(0);
    RunFor(2.0);
    EXPECT_EQ(calls, 0) << "time scale 0 holds the action back";
    engine::Time::SetTimeScale(1);
    RunFor(0.45);
    EXPECT_EQ(calls, 0);
    RunFor(0.1);
    EXPECT_EQ(calls, 1);

    CoroutineX empty = Util::DelayedExecution::Invoke(nullptr, 0.1f);
    EXPECT_TRUE(empty.IsRunning());
    RunFor(0.2);
    EXPECT_FALSE(empty.IsRunning()) << "no action: it waits, then does nothing";
}

TEST_F(RoutineUtilitiesTest, HandlesEndWithTheirHost) {
    int ticks = 0;
    CoroutineX handle;
    handle.Start(Forever(&ticks));
    app->Shutdown();
    EXPECT_FALSE(handle.IsRunning());
}

// Calls at 0, 0.2, 0.5 and 2.5 s give runs at 0, 1.0 and 2.5 s. The deferred run gets a tolerance
// of two frames because it waits on frames, while an immediate run happens at the exact clock time
// of its call.
TEST_F(RoutineUtilitiesTest, ThrottledActionRunsAtMostOncePerCooldown) {
    std::vector<float> runs;
    Util::ThrottledAction throttled([&] { runs.push_back(clock->SecondsSinceStartup()); }, 1.0f, clock);
    throttled.Invoke();  // at 0: runs at once
    RunFor(0.2);
    throttled.Invoke();  // in the cooldown: deferred to its end
    RunFor(0.3);
    throttled.Invoke();  // absorbed by the pending run
    RunFor(2.0);
    throttled.Invoke();  // at 2.5: idle again, runs at once
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_FLOAT_EQ(runs[0], 0.0f);
    EXPECT_NEAR(runs[1], 1.0f, 2 * kFrame);
    EXPECT_NEAR(runs[2], 2.5f, 1e-4);
}

// The call at 0.2 s schedules a run 0.8 s ahead in game time, and scale 0 freezes that wait. The
// call after 3 more real seconds is past the cooldown, yet it is absorbed because a run is still
// pending. Once time moves again, 0.85 s covers the remaining 0.8 s.
TEST_F(RoutineUtilitiesTest, ThrottledCooldownIsRealTimeButTheDeferredRunIsScaled) {
    int runs = 0;
    Util::ThrottledAction throttled([&] { ++runs; }, 1.0f, clock);
    throttled.Invoke();
    RunFor(0.2);
    throttled.Invoke();
    engine::Time::SetTimeScale(0);
    RunFor(3.0);
    EXPECT_EQ(runs, 1) << "the pending run waits on the game clock";
    throttled.Invoke();
    EXPECT_EQ(runs, 1) << "and keeps absorbing calls";
    engine::Time::SetTimeScale(1);
    RunFor(0.85);
    EXPECT_EQ(runs, 2);
}

// The first call runs at once and the second leaves a deferred run that refers to the object.
// Destruction must cancel that run, so the count stays at 1.
TEST_F(RoutineUtilitiesTest, DestroyingAThrottledActionCancelsItsPendingRun) {
    int runs = 0;
    auto throttled = std::make_unique<Util::ThrottledAction>([&] { ++runs; }, 1.0f, clock);
    throttled->Invoke();
    throttled->Invoke();
    throttled.reset();
    RunFor(1.5);  // under ASan a run through the freed object would fail here
    EXPECT_EQ(runs, 1);
}

}  // namespace
