/*
 * Runs coroutines cooperatively: each started routine is an entry holding a stack of frames, and
 * the scheduler resumes the top one when its wait is over. An awaiter records the wait in the
 * frame's promise, Due compares that record with the clocks in the matching phase, and Run resumes
 * frames until the top one suspends on a wait. Awaiting a child pushes its frame on the same
 * stack, and its end pops it again. Frames may start, stop or resume routines themselves, which is
 * why entries are not removed during a pass.
 */
#include "engine/Routine.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Hands the child to the parent's entry without starting it; Run notices the new top frame and
// resumes that one next.
void Routine::ChildAwaiter::await_suspend(CoHandle parentHandle) {
    parent = parentHandle;
    auto& p = parentHandle.promise();
    p.wait = Wait::Child;
    p.childError = nullptr;
    child.promise().entry = p.entry;
    p.entry->stack.push_back(child);
    child = nullptr;  // the entry owns it now
}

void Routine::ChildAwaiter::await_resume() {
    // No parent means await_ready saw an empty routine, so nothing was suspended and there is no
    // error to pass on.
    if (!parent) return;
    auto err = parent.promise().childError;
    parent.promise().childError = nullptr;
    if (err) std::rethrow_exception(err);
}

Routine::ChildAwaiter::~ChildAwaiter() {
    // A child is left here only if it was never handed to an entry.
    if (child) child.destroy();
}

bool RoutineHandle::IsRunning() const {
    auto e = entry_.lock();
    return e && !e->finished && !e->stopped;
}

void RoutineHandle::Stop() {
    if (auto e = entry_.lock()) Scheduler::Stop(*e);
    entry_.reset();
}

namespace detail {
// Stores what Due will test later. For NextFrame in frame 10 the mark is 10 and Due needs a count
// above it, so the routine resumes in frame 11; outside the loop the mark is 9 and a count of 10
// is enough. EndOfFrame stores only its kind, because the phase alone decides it.
void SimpleAwaiter::await_suspend(Routine::CoHandle h) const {
    auto& p = h.promise();
    p.wait = wait;
    p.predicate = nullptr;
    switch (wait) {
        // Waiting outside the frame loop (before the first frame, between test steps) means
        // the very next frame.
        case Routine::Wait::NextFrame: p.mark = Time::frameCount() - (Time::state().inFrame ? 0 : 1); break;
        case Routine::Wait::FixedStep: p.mark = static_cast<int64_t>(Time::fixedStepCount()); break;
        case Routine::Wait::ScaledSeconds: p.until = Time::timeAsDouble() + seconds; break;
        case Routine::Wait::RealSeconds: p.until = Time::realtimeSinceStartupAsDouble() + seconds; break;
        case Routine::Wait::Until: p.predicate = predicate; break;
        default: break;
    }
}
}  // namespace detail

detail::SimpleAwaiter NextFrame() { return {Routine::Wait::NextFrame}; }
detail::SimpleAwaiter EndOfFrame() { return {Routine::Wait::EndOfFrame}; }
detail::SimpleAwaiter FixedStep() { return {Routine::Wait::FixedStep}; }
detail::SimpleAwaiter WaitForSeconds(float seconds) { return {Routine::Wait::ScaledSeconds, seconds}; }
detail::SimpleAwaiter WaitForSecondsRealtime(float seconds) { return {Routine::Wait::RealSeconds, seconds}; }
detail::SimpleAwaiter WaitUntil(std::function<bool()> predicate) {
    return {Routine::Wait::Until, 0, std::move(predicate)};
}
detail::SimpleAwaiter WaitWhile(std::function<bool()> predicate) {
    return {Routine::Wait::Until, 0, [p = std::move(predicate)] { return !p(); }};
}

RoutineEntry::~RoutineEntry() {
    // Destroy from the innermost frame outwards.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
}

Scheduler::~Scheduler() { StopAll(); }

RoutineHandle Scheduler::Start(Routine routine, Component* owner) {
    if (!routine.valid()) return {};
    auto entry = std::make_shared<RoutineEntry>();
    auto h = routine.Release();
    // ChildAwaiter reaches the entry through this pointer, so it must be set before the first
    // resume.
    h.promise().entry = entry.get();
    entry->stack.push_back(h);
    if (owner) {
        entry->owned = true;
        entry->owner = owner->weak_from_this();
        entry->ownerAddress = owner;
        entry->ownerName = owner->gameObject().name();
    }
    entries_.push_back(entry);
    // Like the engine the game was written for, a routine runs to its first wait at once.
    Run(*entry);
    return RoutineHandle(entry);
}

void Scheduler::Stop(RoutineEntry& entry) {
    if (entry.finished) return;
    entry.stopped = true;
    // A running entry is only marked: its frame is still executing and must not be destroyed under
    // itself, so Run cleans up once the frame suspends or ends.
    if (!entry.running) {
        for (auto it = entry.stack.rbegin(); it != entry.stack.rend(); ++it) it->destroy();
        entry.stack.clear();
        entry.finished = true;
    }
}

void Scheduler::StopOwnedBy(const Component* owner) {
    for (auto& e : entries_) {
        if (!e->owned || e->finished) continue;
        // Entries whose owner has expired are stopped too, whichever component was passed.
        if (e->ownerAddress == owner || e->owner.expired()) Stop(*e);
    }
}

void Scheduler::StopAll() {
    for (auto& e : entries_) Stop(*e);
    if (depth_ == 0) Compact();
}

size_t Scheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](auto& e) { return !e->finished && !e->stopped; }));
}

bool Scheduler::OwnerGone(const RoutineEntry& entry) const {
    if (!entry.owned) return false;
    if (entry.owner.expired()) return true;
    const Component* o = entry.ownerAddress;
    // An inactive owner counts as gone, so Resume ends the routine for good and reactivating the
    // object does not continue it.
    return o->IsDestroyed() || !o->gameObject().activeInHierarchy();
}

bool Scheduler::Due(const RoutineEntry& entry, Phase phase) const {
    if (entry.stack.empty()) return false;
    auto& p = entry.stack.back().promise();
    // 0.1f widens to about 0.1000000015, so without the margin a clock reading 0.1 would miss the
    // target and the routine would wait one frame more.
    constexpr double eps = 1e-6;  // waits are given in float seconds
    switch (p.wait) {
        case Routine::Wait::FixedStep: return phase == Phase::FixedStep && static_cast<int64_t>(Time::fixedStepCount()) > p.mark;
        case Routine::Wait::EndOfFrame: return phase == Phase::EndOfFrame;
        case Routine::Wait::NextFrame:
            return phase == Phase::Frame && Time::frameCount() > p.mark;
        case Routine::Wait::ScaledSeconds: return phase == Phase::Frame && Time::timeAsDouble() + eps >= p.until;
        case Routine::Wait::RealSeconds:
            return phase == Phase::Frame && Time::realtimeSinceStartupAsDouble() + eps >= p.until;
        case Routine::Wait::Until: return phase == Phase::Frame && (!p.predicate || p.predicate());
        case Routine::Wait::Child:
        case Routine::Wait::None: return false;
    }
    return false;
}

void Scheduler::Resume(Phase phase) {
    ++depth_;
    // The count is fixed up front, so routines started during this pass wait for a later one.
    // Indexing keeps working when Start grows the vector, where an iterator could be invalidated.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        // The vector keeps each entry alive until the outermost pass compacts it; one that runs
        // or stops is held here too (what its frames run may do anything).
        RoutineEntry* entry = entries_[i].get();
        // The running test matters for a nested pass: it must not resume a frame that is already
        // executing further up the call stack.
        if (entry->finished || entry->stopped || entry->running) continue;
        if (OwnerGone(*entry)) {
            auto keep = entries_[i];
            Stop(*entry);
            continue;
        }
        bool due = false;
        try {
            due = Due(*entry, phase);
        } catch (const std::exception& ex) {
            Log::Error("Routine on '" + entry->ownerName + "': wait condition threw: " + ex.what());
            auto keep = entries_[i];
            Stop(*entry);
            continue;
        }
        if (due) {
            auto keep = entries_[i];
            Run(*entry);
        }
    }
    --depth_;
    if (depth_ == 0) Compact();
}

// Drives the entry until it waits, ends or is stopped. If A awaits B and B awaits NextFrame, the
// stack goes from [A] to [A, B], the changed top makes the loop resume B, and B's wait leaves the
// loop. When B later ends it is popped and A continues within the same call, with B's exception
// rethrown in its await_resume.
void Scheduler::Run(RoutineEntry& entry) {
    entry.running = true;
    while (!entry.stack.empty() && !entry.stopped) {
        auto h = entry.stack.back();
        h.promise().wait = Routine::Wait::None;
        h.resume();
        if (entry.stopped) break;
        if (h.done()) {
            // The exception is copied out first, because the promise is destroyed together with
            // its frame.
            auto err = h.promise().error;
            h.destroy();
            entry.stack.pop_back();
            if (entry.stack.empty()) {
                // Only the outermost routine's exception gets here; it is logged and the entry
                // ends, so the frame loop does not see it.
                if (err) {
                    try {
                        std::rethrow_exception(err);
                    } catch (const std::exception& ex) {
                        const std::string where =
                            "Routine" + (entry.ownerName.empty() ? std::string() : " on '" + entry.ownerName + "'");
                        Log::Exception(where + " ended with an exception: " + ex.what(),
                                       Log::ExceptionTrace(where, ex));
                    } catch (...) {
                        Log::Error("Routine ended with an unknown exception");
                    }
                }
                break;
            }
            entry.stack.back().promise().childError = err;
            continue;  // the awaiting routine goes on at once
        }
        if (entry.stack.back() != h) continue;  // it awaited a child: start the child now
        break;                                  // suspended on a wait
    }
    entry.running = false;
    if (entry.stopped || entry.stack.empty()) {
        for (auto it = entry.stack.rbegin(); it != entry.stack.rend(); ++it) it->destroy();
        entry.stack.clear();
        entry.finished = true;
    }
}

void Scheduler::Compact() {
    // Removing an entry normally makes the handles to it expire; until then IsRunning relies on
    // the flags.
    std::erase_if(entries_, [](auto& e) { return e->finished && !e->running; });
}

// With no owner, OwnerGone is false, so the routine lasts until it ends by itself or is stopped
// through its handle or StopAll.
RoutineHandle Routines::Start(Routine routine) { return World::Current().scheduler().Start(std::move(routine), nullptr); }

}  // namespace engine
