/*
 * Runs the application's frames and tells its parts about quit, pause and focus. Step and Run both
 * end in RunFrame, which turns the clock's reading into the shared Time state and then drives
 * input, the world, its routines and the backend in a fixed order. Time, Input and the current App
 * are global, so creating an App resets the first two and takes the place of the App before it.
 */
#include "engine/App.h"

#include <chrono>
#include <thread>

#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Time.h"

namespace engine {

namespace {
App* g_app = nullptr;
}

App::App(AppConfig config) {
    auto clock = std::make_unique<ManualClock>();
    manual_ = clock.get();
    clock_ = std::move(clock);
    backend_ = std::make_unique<AppBackend>();
    MainThread::SetCurrentAsMain();
    Time::state() = Time::State{};
    Time::state().fixedDelta = config.fixedDeltaTime;
    Time::state().maximumDelta = config.maximumDeltaTime;
    Input::mutableState() = InputState{};
    // The App before this one is remembered and put back by the destructor, so nested Apps must be
    // destroyed in the reverse order of their creation.
    previous_ = g_app;
    g_app = this;
}

App::~App() {
    // Shutdown runs while this App is still the current one, so quit handlers can still call
    // Current().
    Shutdown();
    g_app = previous_;
}

App& App::Current() {
    if (!g_app) {
        Log::Error("No App is running");
        std::terminate();
    }
    return *g_app;
}

bool App::HasCurrent() { return g_app != nullptr; }

void App::UseRealClock() {
    clock_ = std::make_unique<RealClock>();
    // The assignment above destroyed the manual clock, so the pointer to it must go too. From here
    // on Step ignores its dt.
    manual_ = nullptr;
    // Starting from the new clock's present reading keeps the change of clocks out of the next
    // frame's length.
    lastClock_ = clock_->Seconds();
}

void App::Step(double dt) {
    if (manual_) manual_->Advance(dt);
    RunFrame();
}

void App::RunFrames(int count, double dt) {
    for (int i = 0; i < count && !quitRequested_; ++i) Step(dt);
}

std::chrono::steady_clock::time_point App::Now() const {
    return measureCosts_ ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
}

double App::Since(std::chrono::steady_clock::time_point begin) const {
    return measureCosts_ ? std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() : 0.0;
}

void App::FixedSteps(double scaledDelta) {
    auto& t = Time::state();
    accumulator_ += scaledDelta;
    // A small tolerance so that sums of float frame lengths do not lose a step to rounding.
    constexpr double eps = 1e-7;
    // Whole steps are taken and the rest is kept for later frames. With steps of 0.02 and frames
    // of 1/60, the first frame takes none and the next five take one each, so six frames give five
    // steps. fixedDelta must be positive for the loop to end.
    while (accumulator_ + eps >= t.fixedDelta) {
        accumulator_ -= t.fixedDelta;
        const auto begin = Now();
        t.inFixed = true;
        t.fixedTime += t.fixedDelta;
        world_.RunFixedUpdate();
        ++t.fixedSteps;
        world_.scheduler().Resume(Scheduler::Phase::FixedStep);
        t.inFixed = false;
        costs_.fixedStepSeconds += Since(begin);
        ++costs_.fixedSteps;
    }
    // The tolerance can let a step run slightly early and leave a tiny negative rest, which is
    // dropped.
    if (accumulator_ < 0) accumulator_ = 0;
}

void App::RunFrame() {
    const auto frameBegin = Now();
    auto& t = Time::state();
    double now = clock_->Seconds();
    double raw = now - lastClock_;
    lastClock_ = now;
    if (raw < 0) raw = 0;
    // Only the scaled time is limited. After a stall of 2 seconds with the default maximum and a
    // scale of 1, delta is 1/3 while unscaledDelta is 2.
    double clamped = raw > t.maximumDelta ? t.maximumDelta : raw;
    t.unscaledDelta = raw;
    t.delta = clamped * t.scale;
    t.time += t.delta;
    t.unscaledTime += raw;
    t.realtime = now;
    t.inFrame = true;

    // A new scene's fixed steps start from its first frame: the part-step left over from the
    // frames before it (how many there were depends on loads and answers) must not move them.
    if (world_.ApplyPendingSceneLoad()) accumulator_ = 0;

    auto& input = Input::mutableState();
    input.BeginFrame();
    bool closed = false;
    backend_->PollEvents(input, closed);
    if (closed) quitRequested_ = true;
    // The added sources are polled after the backend, on the same input state, so they act on top
    // of the device's events.
    for (auto& source : inputs_) source->Poll(t.frame, input);

    MainThread::Drain();
    world_.RunPendingStarts();
    FixedSteps(t.delta);
    // Components created during the fixed steps are started here, before the first Update that
    // follows.
    world_.RunPendingStarts();
    world_.RunUpdate();
    world_.scheduler().Resume(Scheduler::Phase::Frame);
    world_.RunLateUpdate();
    // This comes before Render so that objects destroyed during the frame are not drawn; the
    // second call below takes those destroyed by the end-of-frame routines.
    world_.ProcessDestroys();
    world_.RunVisibilityChecks();
    const auto renderBegin = Now();
    backend_->Render();
    costs_.renderSeconds += Since(renderBegin);
    world_.scheduler().Resume(Scheduler::Phase::EndOfFrame);
    world_.ProcessDestroys();
    t.inFrame = false;
    ++t.frame;
    costs_.frameSeconds += Since(frameBegin);
    ++costs_.frames;
}

int App::Run(int maxFrames, double frameDt) {
    int frames = 0;
    while (!quitRequested_ && (maxFrames < 0 || frames < maxFrames)) {
        // Read only when the frame may wait for the rest of its time.
        const bool paced = manual_ ? paceWhileRequests_ : !backend_->PacesFrames() && targetFrameRate_ > 0;
        const auto begin = paced ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
        if (manual_) {
            Step(frameDt);
        } else {
            RunFrame();
        }
        ++frames;
        // Requests are counted after the frame, so one sent during it already slows this frame
        // down. With none out, a manual run goes as fast as it can.
        if (manual_ && paced && HttpClient::InFlight() > 0) {
            // A simulated run must not outrun a reply (or its time limit) that comes on the
            // wall clock: while a request is out, frames keep the pace of the time they stand for.
            auto budget = std::chrono::duration<double>(frameDt);
            auto spent = std::chrono::steady_clock::now() - begin;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        } else if (!manual_ && paced) {
            auto budget = std::chrono::duration<double>(1.0 / targetFrameRate_);
            auto spent = std::chrono::steady_clock::now() - begin;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
    return frames;
}

void App::Shutdown() {
    if (shutDown_) return;
    // The flag is set before any callback runs, so a quit handler that calls Shutdown again
    // returns at once.
    shutDown_ = true;
    world_.BroadcastQuit();
    // The loop runs over a copy, so a handler may add or remove handlers without upsetting the
    // iteration; one removed meanwhile still gets this call. Tokens grow, so handlers run in the
    // order they were added.
    auto handlers = quitHandlers_;
    for (auto& [token, h] : handlers) {
        try {
            h();
        } catch (const std::exception& ex) {
            Log::Error(std::string("A quit handler threw: ") + ex.what());
        }
    }
    world_.DestroyAll();
    world_.scheduler().StopAll();
    MainThread::Drain();
}

void App::SetPaused(bool paused) {
    world_.BroadcastPause(paused);
    auto handlers = pauseHandlers_;
    for (auto& [token, h] : handlers) {
        try {
            h(paused);
        } catch (const std::exception& ex) {
            Log::Error(std::string("A pause handler threw: ") + ex.what());
        }
    }
}

void App::SetFocused(bool focused) {
    world_.BroadcastFocus(focused);
    auto handlers = focusHandlers_;
    for (auto& [token, h] : handlers) {
        try {
            h(focused);
        } catch (const std::exception& ex) {
            Log::Error(std::string("A focus handler threw: ") + ex.what());
        }
    }
}

void App::AddInputSource(std::unique_ptr<InputSource> source) {
    if (source) inputs_.push_back(std::move(source));
}

void App::SetBackend(std::unique_ptr<AppBackend> backend) {
    // A null backend is replaced by the base class, which does nothing, so RunFrame can use
    // backend_ without a check.
    backend_ = backend ? std::move(backend) : std::make_unique<AppBackend>();
}

uint64_t App::AddQuitHandler(std::function<void()> handler) {
    auto token = nextToken_++;
    quitHandlers_.emplace(token, std::move(handler));
    return token;
}

uint64_t App::AddPauseHandler(std::function<void(bool)> handler) {
    auto token = nextToken_++;
    pauseHandlers_.emplace(token, std::move(handler));
    return token;
}

uint64_t App::AddFocusHandler(std::function<void(bool)> handler) {
    auto token = nextToken_++;
    focusHandlers_.emplace(token, std::move(handler));
    return token;
}

void App::RemoveHandler(uint64_t token) {
    // The three maps share one token counter, so a token is in at most one of them, and erasing an
    // unknown token does nothing.
    quitHandlers_.erase(token);
    pauseHandlers_.erase(token);
    focusHandlers_.erase(token);
}

}  // namespace engine
