// The real work of a level, headless: a shipped two-path level (64) with its feed, shots that
// hit, insertion and matching, played again from its start whenever it ends. The argument is the
// number of marbles rolled in at the start (0: as shipped, 9); `marbles` is the mean number on
// the board. Each iteration is one whole frame of 0.02 s (exactly one fixed step); the counters
// split it:
//   fixed_us  the fixed step (fixed updates and fixed-step routines), held to 20 us;
//   frame_us  the whole frame (update, late update, fixed step, null render), held to 40 us
//             plus its fixed step;
//   *_ratio   figure over target: 1 or less meets it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "LevelSimulation.h"
#include "engine/Engine.h"
#include "engine/JsonRecord.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KLevel.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"

namespace {

constexpr int kLevel = 64;
constexpr double kFrame = 0.02;

int MarblesOnBoard() {
    int count = 0;
    if (KMain* main = KMain::Instance())
        for (auto& path : main->levelPaths)
            if (KLevelPath* p = path.get(); p && p->chainOfAllBalls) count += p->chainOfAllBalls->CountOfBalls();
    return count;
}

// A shot every 12 frames from frame 100 on, fanned across both paths.
std::string Volley(int frames) {
    std::string script;
    for (int frame = 100, i = 0; frame < frames; frame += 12, ++i) {
        script += std::to_string(frame) + " aim " + std::to_string(20 + (i * 53) % 140) + "\n";
        script += std::to_string(frame + 1) + " fire\n";
    }
    return script;
}

// One run of the level from its start; a new one when it ends.
struct Run {
    std::unique_ptr<LevelSimulation> sim;
    engine::App::Costs start;

    bool Open(int startMarbles) {
        sim = std::make_unique<LevelSimulation>(LevelSimulation::Settings{.level = kLevel, .seed = 3, .frameDt = kFrame});
        // The level as shipped, with as many marbles rolled in at the start as asked.
        auto record = KLevel::LoadLevel(kLevel);
        if (!record) return false;
        KLevel level = record.value();
        if (startMarbles > 0) level.numberOfBallOnStartInit = startMarbles;
        KLevel::cachedLevels[kLevel] = engine::JsonRecord::ToText(level);
        sim->AddInput(engine::ScriptedInput::FromText(Volley(200000), "volley"));
        if (!sim->Start()) return false;
        // Until the start's marbles are in and the first shots fly.
        for (int i = 0; i < 150 && !sim->Ended(); ++i) sim->Step();
        start = sim->app().costs();
        return true;
    }
};

void BM_LevelFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const int startMarbles = static_cast<int>(state.range(0));
    double fixedSeconds = 0, frameSeconds = 0, steps = 0, frames = 0, marbles = 0;
    int levels = 1;
    Run run;
    auto add = [&] {
        const auto& now = run.sim->app().costs();
        fixedSeconds += now.fixedStepSeconds - run.start.fixedStepSeconds;
        frameSeconds += now.frameSeconds - run.start.frameSeconds;
        steps += static_cast<double>(now.fixedSteps - run.start.fixedSteps);
        frames += static_cast<double>(now.frames - run.start.frames);
    };
    if (!run.Open(startMarbles)) {
        state.SkipWithError("the level did not start");
        return;
    }
    for (auto _ : state) {
        if (run.sim->Ended()) {
            // The level is played again from its start: the ending's frames count, the start's not.
            state.PauseTiming();
            add();
            run.sim.reset();
            ++levels;
            if (!run.Open(startMarbles)) {
                state.SkipWithError("the level did not start again");
                break;
            }
            state.ResumeTiming();
        }
        run.sim->Step();
        marbles += MarblesOnBoard();
    }
    if (run.sim) add();
    const double fixedUs = steps > 0 ? fixedSeconds * 1e6 / steps : 0;
    const double frameUs = frames > 0 ? frameSeconds * 1e6 / frames : 0;
    const double fixedPerFrame = frames > 0 ? steps / frames : 0;
    state.counters["marbles"] = frames > 0 ? marbles / frames : 0;
    state.counters["levels"] = levels;
    state.counters["fixed_us"] = fixedUs;
    state.counters["fixed_ratio"] = fixedUs / 20.0;
    state.counters["frame_us"] = frameUs;
    state.counters["frame_ratio"] = frameUs / (40.0 + fixedPerFrame * fixedUs);
    state.SetLabel("level 64, two paths");
    run.sim.reset();
    KLevel::RemoveFromCache(kLevel);
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace

BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond)->Iterations(1500);
