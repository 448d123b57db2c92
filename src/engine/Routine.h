#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
struct RoutineEntry;

// A resumable routine: a C++20 coroutine that the frame loop resumes after each wait.
//
//   Routine Blink(Sprite* s) {
//       for (;;) { s->visible = !s->visible; co_await WaitForSeconds(0.5f); }
//   }
//
// Start it on a component (component->StartCoroutine(Blink(s))) or on the process-wide runner
// (Routines::Start(...)). Awaiting another Routine runs it to its end first; an exception it
// throws reaches the awaiting routine.
class Routine {
public:
    enum class Wait { None, NextFrame, EndOfFrame, FixedStep, ScaledSeconds, RealSeconds, Until, Child };

    struct promise_type {
        Wait wait = Wait::None;
        double until = 0;    // target time for the two seconds waits
        int64_t mark = 0;    // frame or fixed-step count when the wait began
        std::function<bool()> predicate;
        std::exception_ptr error;       // thrown out of this routine's body
        std::exception_ptr childError;  // thrown out of an awaited child routine
        RoutineEntry* entry = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using CoHandle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(CoHandle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    CoHandle Release() {
        auto h = handle_;
        handle_ = nullptr;
        return h;
    }

    struct ChildAwaiter {
        CoHandle child;
        CoHandle parent;
        bool await_ready() const noexcept { return !child; }
        void await_suspend(CoHandle parentHandle);
        void await_resume();
        ~ChildAwaiter();
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release(), nullptr}; }

private:
    CoHandle handle_;
};

// Stops or queries a started routine; empty once the routine has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineEntry> e) : entry_(std::move(e)) {}
    bool IsRunning() const;
    void Stop();
    explicit operator bool() const { return IsRunning(); }

private:
    std::weak_ptr<RoutineEntry> entry_;
};

namespace detail {
struct SimpleAwaiter {
    Routine::Wait wait;
    double seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resume on the next frame, after Update.
detail::SimpleAwaiter NextFrame();
// Resume at the end of this frame, after rendering.
detail::SimpleAwaiter EndOfFrame();
// Resume after the next fixed step's FixedUpdate.
detail::SimpleAwaiter FixedStep();
// Resume once this much scaled time has passed (stands still at time scale 0).
detail::SimpleAwaiter WaitForSeconds(float seconds);
// Resume once this much real time has passed, whatever the time scale.
detail::SimpleAwaiter WaitForSecondsRealtime(float seconds);
// Resume on the first frame the predicate holds (checked each frame after Update).
detail::SimpleAwaiter WaitUntil(std::function<bool()> predicate);
detail::SimpleAwaiter WaitWhile(std::function<bool()> predicate);

// One started routine: a stack of coroutine frames, the top one running.
struct RoutineEntry {
    std::vector<Routine::CoHandle> stack;
    std::weak_ptr<Component> owner;
    // The owner's address, to be read only while `owner` has not expired: the scheduler checks
    // every entry in every phase, and locking the weak reference each time cost more than the walk.
    const Component* ownerAddress = nullptr;
    bool owned = false;
    bool running = false;
    bool stopped = false;
    bool finished = false;
    std::string ownerName;
    ~RoutineEntry();
};

// Resumes routines in the phases of the frame. One per world.
class Scheduler {
public:
    enum class Phase { FixedStep, Frame, EndOfFrame };

    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle Start(Routine routine, Component* owner);
    void StopOwnedBy(const Component* owner);
    void StopAll();
    void Resume(Phase phase);
    size_t RunningCount() const;

    static void Stop(RoutineEntry& entry);

private:
    void Run(RoutineEntry& entry);
    bool Due(const RoutineEntry& entry, Phase phase) const;
    bool OwnerGone(const RoutineEntry& entry) const;
    void Compact();

    std::vector<std::shared_ptr<RoutineEntry>> entries_;
    int depth_ = 0;
};

// The process-wide runner: routines that belong to no component.
class Routines {
public:
    static RoutineHandle Start(Routine routine);
};

}  // namespace engine
