/*
 * Runs coroutines and background tasks against a frame loop that the tests step by hand. A routine
 * runs to its first wait when started and moves on only as frames are stepped, so the expected
 * counts are exact. Tasks do their work on other threads, but their results, errors and
 * continuations come back through the same loop. The last test needs no loop and checks the worker
 * pool's idle wait directly.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/MainThread.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Routines_ : public testsupport::EngineTest {};

class Host : public Component {};

// The coroutine keeps a reference, not a copy, so the vector must outlive the routine.
Routine Inner(std::vector<std::string>& out) {
    out.push_back("inner start");
    co_await NextFrame();
    out.push_back("inner after frame");
    co_await WaitForSeconds(0.1f);
    out.push_back("inner end");
}

Routine Outer(std::vector<std::string>& out) {
    out.push_back("outer start");
    co_await Inner(out);
    out.push_back("outer after inner");
    co_await FixedStep();
    out.push_back("outer end");
}

TEST_F(Routines_, NestedWaitsRunInOrder) {
    std::vector<std::string> out;
    auto handle = Routines::Start(Outer(out));
    EXPECT_EQ(out, (std::vector<std::string>{"outer start", "inner start"}));  // runs to its first wait at once
    app->Step(0.01);
    EXPECT_EQ(out.back(), "inner after frame");
    Frames(9, 0.01);
    EXPECT_EQ(out.back(), "inner after frame");  // 0.09 s of the 0.1 s wait
    app->Step(0.01);
    // One step ends the 0.1 s wait, finishes Inner and resumes Outer up to its fixed-step wait; a
    // finished child costs its parent no extra frame.
    EXPECT_EQ(out.back(), "outer after inner");
    Frames(3, 0.01);
    EXPECT_EQ(out.back(), "outer end");
    EXPECT_FALSE(handle.IsRunning());
}

Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("inner failed");
}

TEST_F(Routines_, ChildExceptionReachesParent) {
    std::string caught;
    // A coroutine lambda's captures live in the closure object and not in the coroutine's frame,
    // so the closure is a named local that lasts until the routine has ended.
    auto outer = [&]() -> Routine {
        try {
            co_await Throws();
        } catch (const std::exception& ex) {
            caught = ex.what();
        }
    };
    Routines::Start(outer());
    Frames(2);
    EXPECT_EQ(caught, "inner failed");
}

// Counts once at the start and once for each frame it is resumed in, so after n frames it stands
// at n + 1. It never ends by itself.
Routine Ticker(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

TEST_F(Routines_, StopsWithItsOwner) {
    int destroyed = 0, deactivated = 0, disabled = 0;
    auto* a = GameObject::Create("a")->AddComponent<Host>();
    auto* b = GameObject::Create("b")->AddComponent<Host>();
    auto* c = GameObject::Create("c")->AddComponent<Host>();
    a->StartCoroutine(Ticker(destroyed));
    b->StartCoroutine(Ticker(deactivated));
    c->StartCoroutine(Ticker(disabled));
    // All three counters stand at 3 after this: one from the start and two from the frames.
    Frames(2);
    GameObject::Destroy(&a->gameObject());
    b->gameObject().SetActive(false);
    c->SetEnabled(false);  // disabling the component alone does not stop its routines
    Frames(3);
    // Destroy takes effect late in the frame, so the count goes from 3 to 4 and stops. The
    // deactivated one stays at 3, and the disabled one gains all three frames.
    EXPECT_EQ(destroyed, 4);  // the frame of the Destroy still ran it
    EXPECT_EQ(deactivated, 3);
    EXPECT_EQ(disabled, 6);
    b->gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(deactivated, 3);  // reactivating does not bring it back
}

TEST_F(Routines_, StoppingOneComponentsRoutinesLeavesItsNeighboursRunning) {
    int first = 0, second = 0, removed = 0;
    GameObject* o = GameObject::Create("o");
    auto* a = o->AddComponent<Host>();
    auto* b = o->AddComponent<Host>();
    auto* c = o->AddComponent<Host>();
    a->StartCoroutine(Ticker(first));
    b->StartCoroutine(Ticker(second));
    c->StartCoroutine(Ticker(removed));
    // The three components share one object, so this shows that routines belong to the component
    // that started them: the first stays at its starting 1 while the second reaches 1 + 3 = 4.
    a->StopAllCoroutines();
    GameObject::Destroy(c);
    Frames(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 4);
    EXPECT_EQ(removed, 2);  // the frame of the Destroy still ran it
}

TEST_F(Routines_, PredicateWaitAndStopByHandle) {
    bool flag = false;
    int resumed = 0;
    auto waiter = [&]() -> Routine {
        co_await WaitUntil([&] { return flag; });
        ++resumed;
        co_await WaitWhile([&] { return flag; });
        ++resumed;
    };
    auto h = Routines::Start(waiter());
    Frames(3);
    EXPECT_EQ(resumed, 0);
    flag = true;
    // This step passes the first wait, and the routine then holds at the second one because the
    // flag is still true.
    app->Step(0.01);
    EXPECT_EQ(resumed, 1);
    h.Stop();
    // This would satisfy the second wait, so a count that stays at 1 shows that the stopped
    // routine was not resumed.
    flag = false;
    Frames(2);
    EXPECT_EQ(resumed, 1);
    EXPECT_FALSE(h.IsRunning());
}

// A predicate that owns what it captures is named before the co_await (see
// tests/lint/co_await_temporaries.sh); its captures are released exactly once.
TEST_F(Routines_, OwningPredicateIsReleasedOnce) {
    auto owned = std::make_shared<int>(0);
    // The pointer comes in as a parameter, which is copied into the coroutine's frame; a capture
    // would stay behind in the closure.
    auto waiter = [](std::shared_ptr<int> value) -> Routine {
        co_await NextFrame();
        auto ready = [value] { return *value > 0; };
        co_await WaitUntil(ready);
        co_await NextFrame();
        auto again = [value] { return *value > 1; };
        co_await WaitUntil(again);
    };
    auto h = Routines::Start(waiter(owned));
    Frames(2);
    *owned = 2;
    // The value 2 satisfies both predicates, so three frames cover the first wait, the frame
    // between and the second wait.
    Frames(3);
    EXPECT_FALSE(h.IsRunning());
    // Only the test's own pointer is left although the handle is still in scope, so the parameter
    // and both captures have been given up. A second release would have brought the count lower.
    EXPECT_EQ(owned.use_count(), 1);
}

TEST_F(Routines_, TaskContinuationRunsOnMainThreadWithItsError) {
    const auto mainId = std::this_thread::get_id();
    std::atomic<bool> ranElsewhere{false};
    auto ok = Task<int>::Run([&] {
        ranElsewhere = std::this_thread::get_id() != mainId;
        return 42;
    });
    // The return type is spelled out because a body that only throws would be deduced as void.
    auto bad = Task<int>::Run([]() -> int { throw std::runtime_error("disk on fire"); });

    std::thread::id okThread, badThread;
    int value = 0;
    std::string error;
    ok.ContinueWith([&](const Task<int>& t) {
        okThread = std::this_thread::get_id();
        value = t.Result();
    });
    bad.ContinueWith([&](const Task<int>& t) {
        badThread = std::this_thread::get_id();
        error = t.ErrorMessage();
    });
    // Stepping frames is what delivers the continuations. They run on this thread, so the value
    // and the error need no locking; only the flag written inside the task is atomic.
    ASSERT_TRUE(RunUntil([&] { return value != 0 && !error.empty(); }, 2000));
    EXPECT_TRUE(ranElsewhere);
    EXPECT_EQ(okThread, mainId);
    EXPECT_EQ(badThread, mainId);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(error, "disk on fire");
    EXPECT_TRUE(bad.IsFaulted());
}

TEST_F(Routines_, RoutineAwaitsTaskAndCatchesItsError) {
    int got = 0;
    std::string error;
    std::thread::id resumedOn;
    auto r = [&]() -> Routine {
        // Awaiting a task yields its result, and a failed one rethrows inside the routine, as the
        // try block below relies on.
        got = co_await Task<int>::Run([] { return 7; });
        resumedOn = std::this_thread::get_id();
        try {
            co_await Task<void>::Run([] { throw std::runtime_error("no network"); });
        } catch (const std::exception& ex) {
            error = ex.what();
        }
    };
    Routines::Start(r());
    // The error is assigned last, so once it is set the earlier results are in place too.
    ASSERT_TRUE(RunUntil([&] { return !error.empty(); }, 2000));
    EXPECT_EQ(got, 7);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
    EXPECT_EQ(error, "no network");
}

TEST_F(Routines_, TaskCompletionSourceFromAnotherThread) {
    TaskCompletionSource<std::string> source;
    std::string got;
    source.task().ContinueWith([&](const Task<std::string>& t) { got = t.Result(); });
    // Joining makes sure that the result has been set before the next check, so an empty string
    // means the continuation is queued and not merely late.
    std::thread([&] { source.SetResult("done"); }).join();
    EXPECT_TRUE(got.empty());  // continuations wait for the frame loop
    app->Step(0.01);
    EXPECT_EQ(got, "done");
}

TEST_F(Routines_, ContinuationsNeitherKeepAnUnfinishedTaskAliveNorDieWithItsLastHandle) {
    // A task nobody can finish any more goes with its continuations.
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watched = token;
    {
        TaskCompletionSource<int> never;
        // The continuation holds the only other copy of the token. Once the local one is reset, an
        // expired weak pointer proves that the continuation was destroyed with the source.
        never.task().ContinueWith([token](const Task<int>&) {});
    }
    token.reset();
    EXPECT_TRUE(watched.expired());

    // A finished task whose handles are all gone still runs its continuation.
    int got = 0;
    {
        TaskCompletionSource<int> source;
        source.task().ContinueWith([&](const Task<int>& t) { got = t.Result(); });
        // The thread works on its own copy of the source. After this scope no copy or task handle
        // remains, so the pending continuation itself has to keep the result until the next step.
        std::thread([source] { source.SetResult(7); }).join();
    }
    app->Step(0.01);
    EXPECT_EQ(got, 7);
}

}  // namespace

TEST(WorkerPoolTest, WaitUntilIdleWaitsForARunningJobAndGivesUpAtItsLimit) {
    std::atomic<bool> release{false};
    std::atomic<bool> done{false};
    WorkerPool::Submit([&] {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        done = true;
    });
    // The job cannot end before the release flag is set, so this wait must run into its 20 ms
    // limit.
    EXPECT_FALSE(WorkerPool::WaitUntilIdle(std::chrono::milliseconds(20))) << "the job still runs";
    release = true;
    // The job refers to this function's locals, so it has to be over before the test returns.
    EXPECT_TRUE(WorkerPool::WaitUntilIdle(std::chrono::seconds(10)));
    EXPECT_TRUE(done) << "idle only once the job has ended";
}
