#pragma once

#include <exception>
#include <optional>
#include <string>

#include "backend/economy/Authorization.h"
#include "engine/Task.h"
#include "foundation/WebResponse.h"

// What the balance and inventory calls share.
namespace EconomyCalls {

inline const std::string& User() {
    return Authorization::Instance().GetUserId();
}

// Nothing for a failed request; a faulted task stays faulted.
template <class T>
engine::Task<std::optional<T>> OrNothing(engine::Task<Fernhollow::Utils::WebResponse<T>> sent) {
    engine::TaskCompletionSource<std::optional<T>> done;
    sent.ContinueWith([done](const engine::Task<Fernhollow::Utils::WebResponse<T>>& task) {
        if (task.IsFaulted()) {
            done.SetError(task.Error());
            return;
        }
        const Fernhollow::Utils::WebResponse<T>& response = task.Result();
        done.SetResult(response.IsSuccessful() ? std::optional<T>(response.Result()) : std::nullopt);
    });
    return done.task();
}

// False for a failed request; a faulted task stays faulted.
inline engine::Task<bool> Deleted(engine::Task<Fernhollow::Utils::WebResponse<bool>> sent) {
    engine::TaskCompletionSource<bool> done;
    sent.ContinueWith([done](const engine::Task<Fernhollow::Utils::WebResponse<bool>>& task) {
        if (task.IsFaulted()) {
            done.SetError(task.Error());
            return;
        }
        done.SetResult(task.Result().IsSuccessful());
    });
    return done.task();
}

// The user is read while the request is built; before the authorisation that fails the task
// rather than throwing at the caller.
template <class F>
auto Guarded(F build) -> decltype(build()) {
    try {
        return build();
    } catch (...) {
        return decltype(build())::FromError(std::current_exception());
    }
}

}  // namespace EconomyCalls
