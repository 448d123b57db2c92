#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace engine {

// Work posted from any thread, run on the main thread by the frame loop.
class MainThread {
public:
    static void Post(std::function<void()> fn);
    // Runs everything posted so far; called by the frame loop (and by tests that drive tasks).
    static void Drain();
    static bool IsMainThread();
    // The thread that runs the frame loop; set by App.
    static void SetCurrentAsMain();
    static std::thread::id Id();
    static size_t PendingCount();
};

// A small pool of worker threads for file and network work.
class WorkerPool {
public:
    static void Submit(std::function<void()> job);
    static unsigned ThreadCount();
    // Waits until no job is queued or running, at most `limit`; false when some still run.
    // A process calls it before it exits, so no job reads what the exit destroys.
    static bool WaitUntilIdle(std::chrono::milliseconds limit);
};

}  // namespace engine
