// Cost of one frame of the loop with many live components.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"

using namespace engine;

namespace {

// Times App::Step at a fixed 1/60 s of game time under four kinds of load: plain components,
// running routines, owned routines that only wait, and idling animators. Each benchmark builds its
// own App, fills it with as many objects or routines as its argument asks, and times nothing but
// the step. Console logging is a static switch that outlives the App, so it goes off before the
// App is built and on again after the loop.
class Spinner : public Component {
public:
    float angle = 0;
    void Update() override { angle += Time::deltaTime(); }
    // The decay bounds the angle: a gain of g between fixed steps levels off near 1000 g, however
    // long the run.
    void FixedUpdate() override { angle *= 0.999f; }
};

void BM_FrameWithComponents(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    App app;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        // Every pass makes a new object with one Spinner; only the names repeat, in tens (0 to 9
        // give "p0", 10 to 19 give "p1").
        auto* parent = GameObject::Create("p" + std::to_string(i / 10));
        parent->AddComponent<Spinner>();
    }
    // One step outside the timing, so that the new objects' first-frame work stays out of the
    // mean.
    app.Step(1.0 / 60);
    for (auto _ : state) app.Step(1.0 / 60);
    state.SetLabel(std::to_string(app.world().componentCount()) + " components");
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_FrameWithComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Never returns, so the number of live routines stays at the argument however many frames are
// timed.
Routine Tick() {
    for (;;) co_await NextFrame();
}

void BM_FrameWithRoutines(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    App app;
    for (int i = 0; i < state.range(0); ++i) Routines::Start(Tick());
    for (auto _ : state) app.Step(1.0 / 60);
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_FrameWithRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Routines started on components, all waiting: what the scheduler's walk over them costs (each
// owner is checked every phase).
void BM_FrameWithOwnedRoutinesWaiting(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    App app;
    // A wait of 1e6 s is about 60 million frames of 1/60 s, so in practice none wakes during a
    // run. The lambda captures nothing, so its coroutines do not depend on the lambda object
    // staying alive.
    auto wait = []() -> Routine { co_await WaitForSeconds(1e6f); };
    // The owners are Spinners, so their own updates are part of the measured frame.
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("o" + std::to_string(i))->AddComponent<Spinner>()->StartCoroutine(wait());
    app.Step(1.0 / 60);
    for (auto _ : state) app.Step(1.0 / 60);
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_FrameWithOwnedRoutinesWaiting)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Animators idling in a looping state, as a level's labels, marbles and popups do: transitions
// waiting on a bool, a trigger and a number, a speed parameter and a curve.
const char* kIdling = R"({
  "parameters": [{"name": "Out", "type": "Trigger"}, {"name": "Wobbly", "type": "Bool"},
                 {"name": "Level", "type": "Int"}, {"name": "Speedup", "type": "Float", "default": 1}],
  "clips": [{"name": "Idle", "length": 1, "loop": true, "curves": [{"path": "", "property": "localScale", "keys": [[0, 1], [0.5, 1.2], [1, 1]]}]},
            {"name": "Wobble", "length": 2}, {"name": "Out", "length": 0.25}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
    {"name": "Idle", "clip": "Idle", "speedParameter": "Speedup", "transitions": [
      {"to": "Wobble", "conditions": [{"parameter": "Wobbly", "mode": "If"}]},
      {"to": "Out", "conditions": [{"parameter": "Level", "mode": "Greater", "threshold": 3}, {"parameter": "Wobbly", "mode": "IfNot"}]}]},
    {"name": "Wobble", "clip": "Wobble"}, {"name": "Out", "clip": "Out"}],
    "anyState": [{"to": "Out", "conditions": [{"parameter": "Out", "mode": "If"}]}]}]
})";

void BM_FrameWithAnimators(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    App app;
    std::string error;
    auto controller = AnimatorController::FromJson(kIdling, "idling", error);
    if (!controller) {
        state.SkipWithError(error.c_str());
        return;
    }
    // All animators share the one controller, parsed once outside the timing. Nothing here sets a
    // parameter, so the transitions are tested but the state stays Idle.
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("a" + std::to_string(i))->AddComponent<Animator>()->SetController(controller);
    app.Step(1.0 / 60);
    for (auto _ : state) app.Step(1.0 / 60);
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_FrameWithAnimators)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
