#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/World.h"

namespace engine {

// What shows the frame and delivers device events: a window, an off-screen surface, or nothing.
class AppBackend {
public:
    virtual ~AppBackend() = default;
    // Feeds this frame's device input; sets `quit` when the user closed the window.
    virtual void PollEvents(InputState& /*input*/, bool& /*quit*/) {}
    virtual void Render() {}
    // True when frames are paced by the display (vsync), so the loop need not sleep.
    virtual bool PacesFrames() const { return false; }
};

struct AppConfig {
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;
};

// The frame loop. Each frame: apply a pending scene load, poll input, run posted main-thread
// work, Start new components, run the fixed steps owed, Update, resume routines, LateUpdate,
// destroy what was destroyed, render, end-of-frame routines.
class App {
public:
    explicit App(AppConfig config = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App& Current();
    static bool HasCurrent();

    World& world() { return world_; }

    // The manual clock is the default (tests, repeatable runs); a window uses the real one.
    void UseRealClock();
    ManualClock* manualClock() { return manual_; }

    // One frame whose length comes from the clock.
    void RunFrame();
    // Manual clock: advance by `dt` and run one frame.
    void Step(double dt);
    void RunFrames(int count, double dt);
    // Runs until Quit() or the window closes, or `maxFrames` frames (when >= 0). With the manual
    // clock every frame is `frameDt` long. Returns the number of frames run.
    int Run(int maxFrames = -1, double frameDt = 1.0 / 60.0);

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Quit callbacks, then every object destroyed. Runs once; the destructor calls it too.
    void Shutdown();
    // Once Shutdown has begun its quit callbacks will not run again.
    bool hasShutDown() const { return shutDown_; }

    void SetPaused(bool paused);
    void SetFocused(bool focused);
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // On the manual clock, frames keep the wall clock's pace while an HTTP request is out (the
    // game's own runs; simulations and benches leave it off).
    void SetPaceWhileRequestsAreOut(bool pace) { paceWhileRequests_ = pace; }

    void AddInputSource(std::unique_ptr<InputSource> source);
    void SetBackend(std::unique_ptr<AppBackend> backend);
    AppBackend* backend() { return backend_.get(); }

    // Engine services hook the application events here (flush on pause and quit).
    uint64_t AddQuitHandler(std::function<void()> handler);
    uint64_t AddPauseHandler(std::function<void(bool paused)> handler);
    uint64_t AddFocusHandler(std::function<void(bool focused)> handler);
    void RemoveHandler(uint64_t token);

    // Wall-clock seconds spent so far, for benchmarks.
    struct Costs {
        double fixedStepSeconds = 0;  // fixed updates and fixed-step routines
        double renderSeconds = 0;     // the backend's Render (layout, and drawing if it draws)
        double frameSeconds = 0;      // whole frames
        uint64_t fixedSteps = 0;
        uint64_t frames = 0;
    };
    const Costs& costs() const { return costs_; }
    // The seconds are read from the clock only when asked for (the counts always): six clock
    // reads cost a few per cent of a headless frame.
    void MeasureCosts(bool on) { measureCosts_ = on; }

private:
    void FixedSteps(double scaledDelta);
    std::chrono::steady_clock::time_point Now() const;
    double Since(std::chrono::steady_clock::time_point begin) const;
    Costs costs_;
    bool measureCosts_ = false;

    World world_;
    std::unique_ptr<Clock> clock_;
    ManualClock* manual_ = nullptr;
    double lastClock_ = 0;
    double accumulator_ = 0;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    int targetFrameRate_ = 60;
    bool paceWhileRequests_ = false;
    std::unique_ptr<AppBackend> backend_;
    std::vector<std::unique_ptr<InputSource>> inputs_;
    std::map<uint64_t, std::function<void()>> quitHandlers_;
    std::map<uint64_t, std::function<void(bool)>> pauseHandlers_;
    std::map<uint64_t, std::function<void(bool)>> focusHandlers_;
    uint64_t nextToken_ = 1;
    App* previous_ = nullptr;
};

}  // namespace engine
