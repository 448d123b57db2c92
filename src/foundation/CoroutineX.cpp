/*
 * Runs routines on the CoroutineRunner and tracks each start through a Run object shared by the
 * handle and the wrapper routine. Start first stops what runs, then Launch makes a new Run and
 * hands the wrapped routine to the host.
 */
#include "foundation/CoroutineX.h"

#include "engine/Log.h"
#include "foundation/CoroutineRunner.h"

namespace Util {

CoroutineX::CoroutineX() : state_(std::make_shared<State>()) {}

CoroutineX::CoroutineX(engine::Routine routine) : CoroutineX() {
    state_->_enumerator = std::move(routine);
}

void CoroutineX::Start(engine::Routine routine) {
    Stop();
    Launch(std::move(routine));
}

void CoroutineX::Start() {
    Stop();
    if (!state_->_enumerator.valid()) {
        engine::Log::Warning("CoroutineX::Start: no routine left to start");
        return;
    }
    Launch(std::move(state_->_enumerator));
}

void CoroutineX::Launch(engine::Routine routine) {
    if (!routine.valid()) return;
    auto run = std::make_shared<Run>();
    // Set before the host gets the routine, so IsRunning is already true when Start returns,
    // unless the routine has ended by then.
    run->running = true;
    state_->run = run;
    CoroutineRunner* host = CoroutineRunner::Instance();
    if (!host) {
        engine::Log::Warning("CoroutineX::Start: the application is quitting; the routine does not run");
        run->running = false;
        return;
    }
    state_->handle = host->StartCoroutine(Wrap(std::move(routine), run));
}

void CoroutineX::Stop() {
    if (!IsRunning()) return;
    auto run = state_->run;
    state_->handle.Stop();
    run->running = false;
    state_->run.reset();
    // After a stop, Start() without an argument finds no routine and only warns.
    state_->_enumerator = engine::Routine();
}

bool CoroutineX::IsRunning() const {
    return state_->run && state_->run->running;
}

engine::Routine CoroutineX::Wrap(engine::Routine inner, std::shared_ptr<Run> run) {
    // Lives in the coroutine's frame, so the flag is cleared whether the inner routine ends,
    // throws or is destroyed halfway by a stop.
    struct ClearOnExit {
        std::shared_ptr<Run> run;
        ~ClearOnExit() { run->running = false; }
    } clear{run};
    run->running = true;
    co_await std::move(inner);
}

// Takes the list by value so the handles live in this routine's frame across the waits. A handle
// already passed is not looked at again if it restarts.
engine::Routine CoroutineX::WaitAll(std::vector<CoroutineX> list) {
    for (const CoroutineX& handle : list)
        while (handle.IsRunning()) co_await engine::NextFrame();
}

}  // namespace Util
