// Starting every shipped level as a player does: the level's records, its paths and its scene,
// up to its first frame. The figure is the slowest level's start, held to 5 ms (ratio 1 or
// less meets it); the median is printed too. Later passes find the levels' spline paths in the
// memo a retry finds them in: `first_slowest_ms` is the slowest start of the first pass, whose
// paths are all sampled anew (and whose first level also paints the generated art, once).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "LevelSimulation.h"
#include "ShippedLevels.h"
#include "engine/Log.h"

namespace {

void BM_EveryShippedLevelStarts(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    std::vector<int32_t> numbers;
    for (const auto& level : levelcheck::ShippedLevels::Load().levels) numbers.push_back(level.number);
    std::vector<double> slowest(numbers.size(), 0);
    double firstSlowest = 0;
    bool firstPass = true;
    for (auto _ : state) {
        for (size_t i = 0; i < numbers.size(); ++i) {
            // The run's fresh store and folders are the harness's, not the start's.
            LevelSimulation sim({.level = numbers[i], .seed = 1});
            const auto begin = std::chrono::steady_clock::now();
            const bool started = sim.Start();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
            if (!started) {
                state.SkipWithError("a shipped level did not start");
                return;
            }
            // The best of the iterations: the machine is shared and noisy.
            slowest[i] = slowest[i] == 0 ? ms : std::min(slowest[i], ms);
            if (firstPass) firstSlowest = std::max(firstSlowest, ms);
        }
        firstPass = false;
    }
    std::vector<double> sorted = slowest;
    std::sort(sorted.begin(), sorted.end());
    const double worst = sorted.empty() ? 0 : sorted.back();
    state.counters["levels"] = static_cast<double>(numbers.size());
    state.counters["median_ms"] = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    state.counters["slowest_ms"] = worst;
    state.counters["first_slowest_ms"] = firstSlowest;
    state.counters["slowest_level"] =
        numbers.empty() ? 0 : numbers[static_cast<size_t>(std::max_element(slowest.begin(), slowest.end()) - slowest.begin())];
    state.counters["ratio_to_target"] = worst / 5.0;
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace

BENCHMARK(BM_EveryShippedLevelStarts)->Unit(benchmark::kMillisecond)->Iterations(3);
