// The real work of a level, headless: a shipped two-path level (64) with its feed, shots that
// hit, insertion and matching, played again from its start whenever it ends. The first argument
// is the number of marbles rolled in at the start of each path (0: as shipped, 9); `marbles` is
// the mean number on the board. Level 64's two paths hold about 50 marbles before the first
// reaches the hole, so the boards of 300 and 1,200 marbles lay the level's own two paths down
// again and again (the second argument: how many times), each copy with its own start and feed,
// all under the one shooter: the level's real geometry and rules, with the board filled.
// Each iteration is one whole frame of 0.02 s (exactly one fixed step); the counters split it:
//   fixed_us  the fixed step (fixed updates and fixed-step routines), held to 20 us;
//   frame_us  the whole frame (update, late update, fixed step, null render), held to 40 us
//             plus its fixed step;
//   *_ratio   figure over target: 1 or less meets it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "LevelSimulation.h"
#include "engine/Engine.h"
#include "engine/JsonRecord.h"
#include "engine/Paths.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KLevel.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"

namespace {

constexpr int kLevel = 64;
constexpr double kFrame = 0.02;
// Where the copied paths go: far past the shipped path files.
constexpr int kCopiedPathIndex = 9064;

namespace fs = std::filesystem;

// A copy of the game's assets whose path file `kCopiedPathIndex` holds level 64's paths laid down
// `copies` times; the shipped assets are left alone. Empty when it cannot be made.
struct CopiedAssets {
    fs::path folder;
    std::string before;

    bool Make(int pathIndex, int copies) {
        before = engine::Paths::AssetsFolder();
        folder = fs::temp_directory_path() / ("marble-bench-paths-" + std::to_string(::getpid()));
        std::error_code ec;
        fs::remove_all(folder, ec);
        fs::copy(before, folder, fs::copy_options::recursive, ec);
        if (ec) return false;
        const fs::path dir = folder / "Resources" / "Game" / "PathsJSON";
        std::ifstream in(dir / ("extractedpath" + std::to_string(pathIndex) + ".json"));
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto json = engine::Json::parse(text, nullptr, false);
        if (json.is_discarded() || !json.contains("paths")) return false;
        engine::Json paths = engine::Json::array();
        for (int i = 0; i < copies; ++i)
            for (const auto& path : json["paths"]) paths.push_back(path);
        json["paths"] = paths;
        std::ofstream(dir / ("extractedpath" + std::to_string(kCopiedPathIndex) + ".json")) << json.dump();
        engine::Paths::SetAssetsFolder(folder.string());
        return true;
    }
    ~CopiedAssets() {
        if (folder.empty()) return;
        engine::Paths::SetAssetsFolder(before);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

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

    bool Open(int startMarbles, bool copiedPaths) {
        sim = std::make_unique<LevelSimulation>(LevelSimulation::Settings{.level = kLevel, .seed = 3, .frameDt = kFrame});
        sim->app().MeasureCosts(true);
        // The level as shipped, with as many marbles rolled in at the start as asked.
        auto record = KLevel::LoadLevel(kLevel);
        if (!record) return false;
        KLevel level = record.value();
        if (startMarbles > 0) level.numberOfBallOnStartInit = startMarbles;
        if (copiedPaths) level.pathIndex = kCopiedPathIndex;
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
    const int copies = static_cast<int>(state.range(1));
    CopiedAssets assets;
    if (copies > 1) {
        auto shipped = KLevel::LoadLevel(kLevel);
        if (!shipped || !assets.Make(shipped.value().pathIndex, copies)) {
            state.SkipWithError("the level's paths could not be copied");
            return;
        }
    }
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
    if (!run.Open(startMarbles, copies > 1)) {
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
            if (!run.Open(startMarbles, copies > 1)) {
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
    state.counters["paths"] = 2.0 * copies;
    state.SetLabel(copies > 1 ? "level 64's two paths laid down " + std::to_string(copies) + " times" : "level 64, two paths");
    run.sim.reset();
    KLevel::RemoveFromCache(kLevel);
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace

// As shipped; about 50 marbles (the two paths filled); about 380 and about 1,200.
BENCHMARK(BM_LevelFrame)
    ->Args({0, 1})
    ->Args({20, 1})
    ->Args({30, 1})
    ->Args({20, 11})
    ->Args({20, 34})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1500);
