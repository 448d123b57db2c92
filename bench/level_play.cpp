// A shipped level played headless from its start to its end, as `marble sim` plays it: the
// counter is simulated seconds per wall-clock second.
#include <benchmark/benchmark.h>

#include <string>

#include "LevelSimulation.h"
#include "engine/Input.h"
#include "engine/Log.h"

namespace {

// A shot every 20 frames, fanned across the board.
std::string Volley(int frames) {
    std::string script;
    for (int frame = 120, i = 0; frame < frames; frame += 20, ++i) {
        script += std::to_string(frame) + " aim " + std::to_string(20 + (i * 37) % 140) + "\n";
        script += std::to_string(frame + 1) + " fire\n";
    }
    return script;
}

void BM_LevelPlayedToItsEnd(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const int level = static_cast<int>(state.range(0));
    constexpr double kFrame = 1.0 / 60.0;
    constexpr int kMaxFrames = 5 * 60 * 60;  // five simulated minutes at most
    double simulated = 0;
    for (auto _ : state) {
        LevelSimulation sim({.level = level, .seed = 1, .frameDt = kFrame});
        sim.AddInput(engine::ScriptedInput::FromText(Volley(kMaxFrames), "volley"));
        if (!sim.Start()) {
            state.SkipWithError("the level did not start");
            return;
        }
        simulated += sim.Run(kMaxFrames) * kFrame;
    }
    state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_LevelPlayedToItsEnd)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(1);
