// Loading a level's path file and turning it into path points: a long older-form path (about
// 93,000 points, crossing itself four times) from the test fixtures, and a long spline.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Paths.h"
#include "gameplay/BezierSpline.h"
#include "gameplay/KMetaData.h"

namespace {

constexpr int32_t kLongPath = 900;

void UseFixtureAssets() {
    static const bool done = [] {
        auto root =
            std::filesystem::path(__FILE__).parent_path().parent_path() / "tests/support/fixtures/levels";
        engine::Paths::SetAssetsFolder(root.string());
        return true;
    }();
    (void)done;
}

BallPath LongPath() {
    UseFixtureAssets();
    bool isSpline = false;
    auto file = KMetaData::LoadPathFile(kLongPath, isSpline);
    if (!file) throw std::runtime_error(file.error());
    return file->paths.at(0);
}

// Reading the file and building its points and crossings, as a level start does.
void BM_LoadLongPath(benchmark::State& state) {
    UseFixtureAssets();
    size_t points = 0;
    for (auto _ : state) {
        bool isSpline = false;
        auto file = KMetaData::LoadPathFile(kLongPath, isSpline);
        KLevelPath path;
        KMetaData::BuildPath(file->paths.at(0), isSpline, path);
        points = path.pathCordinatesArray.size();
        benchmark::DoNotOptimize(path.pathCrosses.data());
    }
    state.SetLabel(std::to_string(points) + " points");
}
BENCHMARK(BM_LoadLongPath)->Unit(benchmark::kMillisecond);

// The arc-length sampling alone.
void BM_SampleLongOlderPath(benchmark::State& state) {
    std::vector<engine::Vector2> guides = KMetaData::ProcessJson(LongPath());
    for (auto _ : state) benchmark::DoNotOptimize(KMetaData::SetPointsOfPath(guides).size());
}
BENCHMARK(BM_SampleLongOlderPath)->Unit(benchmark::kMillisecond);

// The crossing grid alone.
void BM_SelfCrossingsOfLongPath(benchmark::State& state) {
    auto points = KMetaData::SetPointsOfPath(KMetaData::ProcessJson(LongPath()));
    for (auto _ : state) benchmark::DoNotOptimize(KMetaData::CalculatePathCrosses(points, 320).first.size());
}
BENCHMARK(BM_SelfCrossingsOfLongPath)->Unit(benchmark::kMillisecond);

// A spline of 40 curves zigzagging across the screen, about 480 world units.
void BM_SampleLongSpline(benchmark::State& state) {
    std::vector<engine::Vector3> controls{{-6, 0, 0}};
    for (int k = 0; k < 40; ++k) {
        float x0 = k % 2 ? 6.f : -6.f, x1 = -x0, y = 3.f - 0.15f * static_cast<float>(k);
        controls.push_back({x0, y + 0.5f, 0});
        controls.push_back({x1, y + 0.5f, 0});
        controls.push_back({x1, y, 0});
    }
    BezierPathSystem::BezierSpline spline;
    spline.SetupBezierSpline(controls, std::vector<int32_t>(41, 0));
    size_t points = 0;
    for (auto _ : state) {
        points = spline.GetNormalizedPoints(KMetaData::pathPointSpacing).size();
        benchmark::DoNotOptimize(points);
    }
    state.SetLabel(std::to_string(points) + " points");
}
BENCHMARK(BM_SampleLongSpline)->Unit(benchmark::kMillisecond);

}  // namespace
