#pragma once

#include <functional>
#include <type_traits>

#include "engine/Log.h"
#include "engine/Task.h"

namespace Fernhollow::Utils {

// Hands a task's outcome to a callback on the main thread, for code that does not await.
// A failed task is logged and reported as success false (with T's default in the result form).
class TaskUtils {
public:
    template <class T>
    static void RunTaskAsync(const engine::Task<T>& task, std::function<void(bool success)> callback) {
        task.ContinueWith([callback = std::move(callback)](const engine::Task<T>& done) {
            bool success = !LogFailure(done);
            if (callback) callback(success);
        });
    }

    template <class T>
    requires(!std::is_void_v<T>) static void RunTaskAsync(
        const engine::Task<T>& task,
        std::function<void(bool success, std::type_identity_t<T> result)> callback) {
        task.ContinueWith([callback = std::move(callback)](const engine::Task<T>& done) {
            if (LogFailure(done)) {
                if (callback) callback(false, T{});
                return;
            }
            if (callback) callback(true, done.Result());
        });
    }

private:
    template <class T>
    static bool LogFailure(const engine::Task<T>& done) {
        if (!done.IsFaulted()) return false;
        engine::Log::Error(done.ErrorMessage());
        return true;
    }
};

}  // namespace Fernhollow::Utils
