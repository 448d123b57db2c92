/*
 * Carries work between threads in two directions. MainThread keeps a locked list that Post fills
 * from any thread and Drain empties, while WorkerPool forwards to one shared pool whose threads
 * take jobs in submission order. Both are created on first use, and both log what a job throws and
 * carry on.
 */
#include "engine/MainThread.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

#include "engine/Log.h"

namespace engine {

namespace {

struct MainQueue {
    std::mutex mutex;
    std::vector<std::function<void()>> items;
    // Starts as whichever thread first touches the queue, until SetCurrentAsMain replaces it.
    std::thread::id main = std::this_thread::get_id();
};

MainQueue& Queue() {
    static MainQueue q;
    return q;
}

class Pool {
public:
    explicit Pool(unsigned n) {
        // Threads start in the constructor body, when all the members Loop uses are already
        // initialised.
        for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { Loop(); });
    }
    // Jobs still queued are run before the threads end, so destruction waits for all of them.
    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        cv_.notify_all();
        for (auto& t : threads_) t.join();
    }
    void Submit(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        cv_.notify_one();
    }
    unsigned size() const { return static_cast<unsigned>(threads_.size()); }
    // Returns true at once when already idle. Called from inside a job it can only time out, since
    // that job counts as running.
    bool WaitIdle(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        return idle_.wait_for(lock, limit, [&] { return jobs_.empty() && running_ == 0; });
    }

private:
    void Loop() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                cv_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
                // An empty queue at this point means stopping_ is set; with jobs left, the worker
                // goes on despite it.
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
                // Counted under the same lock as the removal, otherwise WaitIdle could see an
                // empty queue and no running job in between.
                ++running_;
            }
            // An exception leaving a thread's function would terminate the process.
            try {
                job();
            } catch (const std::exception& ex) {
                Log::Error(std::string("A worker job threw: ") + ex.what());
            } catch (...) {
                Log::Error("A worker job threw");
            }
            job = nullptr;  // what it holds goes before the job counts as done
            {
                std::lock_guard lock(mutex_);
                --running_;
            }
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable cv_;
    std::condition_variable idle_;
    unsigned running_ = 0;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

Pool& GetPool() {
    // hardware_concurrency may report 0 when unknown, which gives 2 threads; 3 gives 3 and 16
    // gives 4.
    static Pool pool(std::clamp(std::thread::hardware_concurrency(), 2u, 4u));
    return pool;
}

}  // namespace

void MainThread::Post(std::function<void()> fn) {
    auto& q = Queue();
    std::lock_guard lock(q.mutex);
    q.items.push_back(std::move(fn));
}

void MainThread::Drain() {
    auto& q = Queue();
    std::vector<std::function<void()>> items;
    {
        std::lock_guard lock(q.mutex);
        // Taking the whole list lets the functions run unlocked, so they can call Post themselves.
        // What they post waits for the next Drain.
        items.swap(q.items);
    }
    for (auto& fn : items) {
        // Each function has its own try, so one that throws does not stop those after it.
        try {
            fn();
        } catch (const std::exception& ex) {
            Log::Error(std::string("Work posted to the main thread threw: ") + ex.what());
        } catch (...) {
            Log::Error("Work posted to the main thread threw");
        }
    }
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == Id(); }

void MainThread::SetCurrentAsMain() {
    auto& q = Queue();
    std::lock_guard lock(q.mutex);
    q.main = std::this_thread::get_id();
}

std::thread::id MainThread::Id() {
    auto& q = Queue();
    std::lock_guard lock(q.mutex);
    return q.main;
}

// Leaves out functions that a Drain in progress has already taken.
size_t MainThread::PendingCount() {
    auto& q = Queue();
    std::lock_guard lock(q.mutex);
    return q.items.size();
}

void WorkerPool::Submit(std::function<void()> job) { GetPool().Submit(std::move(job)); }

unsigned WorkerPool::ThreadCount() { return GetPool().size(); }

bool WorkerPool::WaitUntilIdle(std::chrono::milliseconds limit) { return GetPool().WaitIdle(limit); }

}  // namespace engine
