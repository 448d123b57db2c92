// Peak memory of a long level: the level checker's bot playing level 76 (a timed level, the
// longest of the bot's runs, about two minutes of play) to its end, headless. The figure is the
// process's peak resident memory during the level (the peak is reset just before it starts),
// held to 256 MiB (ratio 1 or less meets it); `growth_mib` is how far it rose over what the
// process held before.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "PlayCheck.h"
#include "engine/Log.h"

namespace {

// A field of /proc/self/status in MiB ("VmHWM", "VmRSS"), or -1.
double StatusMib(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
    return -1;
}

// Starts the peak over from the memory held now (Linux: "5" to clear_refs).
bool ResetPeak() {
    std::ofstream refs("/proc/self/clear_refs");
    refs << "5";
    refs.flush();
    return static_cast<bool>(refs);
}

void BM_PeakMemoryOfALongLevel(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    levelcheck::PlayCheck::Settings settings;
    double peak = 0, growth = 0, seconds = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        const double before = StatusMib("VmRSS");
        if (!ResetPeak()) {
            state.SkipWithError("the peak cannot be reset here");
            break;
        }
        const auto outcome = levelcheck::PlayCheck::Play(76, seed++, settings);
        if (!outcome.started) {
            state.SkipWithError("the level did not start");
            break;
        }
        const double high = StatusMib("VmHWM");
        peak = std::max(peak, high);
        growth = std::max(growth, high - before);
        seconds = std::max(seconds, outcome.seconds);
    }
    state.counters["peak_mib"] = peak;
    state.counters["growth_mib"] = growth;
    state.counters["played_s"] = seconds;
    state.counters["ratio_to_target"] = peak / 256.0;
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace

BENCHMARK(BM_PeakMemoryOfALongLevel)->Unit(benchmark::kMillisecond)->Iterations(3);
