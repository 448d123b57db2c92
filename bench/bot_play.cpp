// The level checker's bot playing a level to its end, headless, as `levelcheck --play-only` plays
// it: a two-path level (64) and a one-path level (12). The figure is simulated seconds per
// wall-clock second, held to 2,000 times real time (ratio_to_target 1 or more meets it).
// `sim_s_per_cpu_s` is the same over the CPU time the runs took: the steady figure when other
// work shares the machine.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

#include "PlayCheck.h"
#include "engine/Log.h"

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return s(usage.ru_utime) + s(usage.ru_stime);
}

void BM_BotPlaysToTheEnd(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const int level = static_cast<int>(state.range(0));
    levelcheck::PlayCheck::Settings settings;
    double simulated = 0, wall = 0, cpu = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        const double cpuBegin = CpuSeconds();
        auto outcome = levelcheck::PlayCheck::Play(level, seed++, settings);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        cpu += CpuSeconds() - cpuBegin;
        if (!outcome.started) {
            state.SkipWithError("the level did not start");
            return;
        }
        simulated += outcome.seconds;
    }
    const double rate = wall > 0 ? simulated / wall : 0;
    state.counters["sim_s_per_s"] = rate;
    state.counters["sim_s_per_cpu_s"] = cpu > 0 ? simulated / cpu : 0;
    state.counters["ratio_to_target"] = rate / 2000.0;
    state.SetLabel(level == 64 ? "two paths" : "one path");
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace

BENCHMARK(BM_BotPlaysToTheEnd)->Arg(64)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(3);
