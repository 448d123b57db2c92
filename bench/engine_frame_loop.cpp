// Cost of one frame of the loop with many live components.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"

using namespace engine;

namespace {

class Spinner : public Component {
public:
    float angle = 0;
    void Update() override { angle += Time::deltaTime(); }
    void FixedUpdate() override { angle *= 0.999f; }
};

void BM_FrameWithComponents(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    App app;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* parent = GameObject::Create("p" + std::to_string(i / 10));
        parent->AddComponent<Spinner>();
    }
    app.Step(1.0 / 60);
    for (auto _ : state) app.Step(1.0 / 60);
    state.SetLabel(std::to_string(app.world().componentCount()) + " components");
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_FrameWithComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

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

}  // namespace
