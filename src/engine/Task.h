#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/MainThread.h"
#include "engine/Routine.h"

namespace engine {

namespace detail {
template <class T>
using TaskValue = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
struct TaskState : std::enable_shared_from_this<TaskState<T>> {
    using Continuation = std::function<void(const std::shared_ptr<TaskState>&)>;
    std::mutex mutex;
    bool done = false;
    std::optional<TaskValue<T>> value;
    std::exception_ptr error;
    // They get the state when it completes, instead of holding it: a task that never finishes
    // would otherwise keep itself alive through its own continuations.
    std::vector<Continuation> continuations;

    void Complete(std::optional<TaskValue<T>> v, std::exception_ptr e) {
        std::vector<Continuation> conts;
        {
            std::lock_guard lock(mutex);
            if (done) return;
            done = true;
            value = std::move(v);
            error = e;
            conts.swap(continuations);
        }
        if (conts.empty()) return;
        auto self = this->shared_from_this();
        for (auto& c : conts) MainThread::Post([c = std::move(c), self] { c(self); });
    }
};
}  // namespace detail

std::string ExceptionMessage(const std::exception_ptr& error);

// The result of work that finishes later, usually on a worker thread. Continuations and
// awaiting routines always go on on the main thread, from the frame loop. An exception in the
// work is kept and handed to the continuation; it never crashes the process.
template <class T>
class Task {
public:
    using Value = detail::TaskValue<T>;

    Task() : state_(std::make_shared<detail::TaskState<T>>()) {}

    // Runs `work` on the worker pool.
    template <class F>
    static Task Run(F work) {
        Task task;
        auto state = task.state_;
        WorkerPool::Submit([state, work = std::move(work)]() mutable {
            try {
                if constexpr (std::is_void_v<T>) {
                    work();
                    state->Complete(std::monostate{}, nullptr);
                } else {
                    state->Complete(work(), nullptr);
                }
            } catch (...) {
                state->Complete(std::nullopt, std::current_exception());
            }
        });
        return task;
    }
    static Task FromResult(Value v) {
        Task t;
        t.state_->Complete(std::move(v), nullptr);
        return t;
    }
    static Task FromError(std::exception_ptr e) {
        Task t;
        t.state_->Complete(std::nullopt, std::move(e));
        return t;
    }
    static Task FromError(const std::string& message) { return FromError(std::make_exception_ptr(std::runtime_error(message))); }

    bool IsDone() const {
        std::lock_guard lock(state_->mutex);
        return state_->done;
    }
    bool IsFaulted() const {
        std::lock_guard lock(state_->mutex);
        return state_->done && state_->error;
    }
    bool IsSuccessful() const {
        std::lock_guard lock(state_->mutex);
        return state_->done && !state_->error;
    }
    std::exception_ptr Error() const {
        std::lock_guard lock(state_->mutex);
        return state_->error;
    }
    std::string ErrorMessage() const { return ExceptionMessage(Error()); }

    // The value; rethrows the work's exception. Only once IsDone().
    const Value& Result() const {
        std::lock_guard lock(state_->mutex);
        if (!state_->done) throw std::logic_error("Task result read before the task finished");
        if (state_->error) std::rethrow_exception(state_->error);
        return *state_->value;
    }

    // `fn(task)` runs on the main thread after the task finishes.
    void ContinueWith(std::function<void(const Task&)> fn) const {
        {
            std::lock_guard lock(state_->mutex);
            if (!state_->done) {
                state_->continuations.push_back(
                    [fn](const std::shared_ptr<detail::TaskState<T>>& state) { fn(Task(state)); });
                return;
            }
        }
        Task self = *this;
        MainThread::Post([self, fn = std::move(fn)] { fn(self); });
    }

    struct Awaiter {
        Task task;
        bool await_ready() const { return task.IsDone(); }
        void await_suspend(Routine::CoHandle h) const {
            auto& p = h.promise();
            p.wait = Routine::Wait::Until;
            Task t = task;
            p.predicate = [t] { return t.IsDone(); };
        }
        Value await_resume() const { return task.Result(); }
    };
    Awaiter operator co_await() const { return Awaiter{*this}; }

private:
    template <class U>
    friend class TaskCompletionSource;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::TaskState<T>> state_;
};

// Completes a Task from elsewhere (a network callback, a worker).
template <class T>
class TaskCompletionSource {
public:
    Task<T> task() const { return task_; }
    void SetResult(typename Task<T>::Value v) const { task_.state_->Complete(std::move(v), nullptr); }
    void SetResult() const
        requires std::is_void_v<T>
    {
        task_.state_->Complete(std::monostate{}, nullptr);
    }
    void SetError(std::exception_ptr e) const { task_.state_->Complete(std::nullopt, std::move(e)); }
    void SetError(const std::string& message) const { SetError(std::make_exception_ptr(std::runtime_error(message))); }

private:
    Task<T> task_;
};

}  // namespace engine
