/*
 * Turns the callback-style Fetch into a task: the callback puts the response into a shared slot,
 * and a routine looks at that slot every 100 ms and then completes the task.
 */
#include "player/UserOriginalId.h"

#include <exception>

engine::Task<UniqueIdResponse> UserOriginalId::FetchAsync() {
    engine::TaskCompletionSource<UniqueIdResponse> done;
    // Shared because the callback and the polling routine can both outlive this call.
    auto kept = std::make_shared<std::optional<UniqueIdResponse>>();
    try {
        Fetch([kept](const UniqueIdResponse& response) { *kept = response; });
        auto* runner = Util::CoroutineRunner::Instance();
        if (!runner) throw std::runtime_error("no routine host to wait on");
        runner->StartCoroutine(WaitForResponse(kept, done));
    } catch (...) {
        done.SetError(std::current_exception());
    }
    return done.task();
}

engine::Routine UserOriginalId::WaitForResponse(std::shared_ptr<std::optional<UniqueIdResponse>> kept,
                                                engine::TaskCompletionSource<UniqueIdResponse> done) {
    while (!*kept) co_await engine::WaitForSecondsRealtime(ServerTick / 1000.0f);
    done.SetResult(**kept);
}
