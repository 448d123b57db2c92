// One off-screen frame of the real level scene: level 64 (two paths, rotated marbles, the
// shooter, the HUD) while it is played, drawn by the renderer the game's off-screen runs take
// (OpenGL where it can be had; argument 1) and by SDL's software renderer (argument 0). The
// level is stepped between the timed frames, which are only the drawing, until it is drawn
// (Finish). Counters: draws (calls from the scene), batches (device draws), kind (1 OpenGL).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "LevelSimulation.h"
#include "engine/Engine.h"
#include "engine/render/PresentationBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlRenderer.h"

namespace {

constexpr int kLevel = 64;

// A shot every 12 frames from frame 100 on, fanned across both paths.
std::string Volley(int frames) {
    std::string script;
    for (int frame = 100, i = 0; frame < frames; frame += 12, ++i) {
        script += std::to_string(frame) + " aim " + std::to_string(20 + (i * 53) % 140) + "\n";
        script += std::to_string(frame + 1) + " fire\n";
    }
    return script;
}

std::unique_ptr<LevelSimulation> Open() {
    auto sim = std::make_unique<LevelSimulation>(
        LevelSimulation::Settings{.level = kLevel, .seed = 3, .frameDt = 0.02, .draw = true});
    sim->AddInput(engine::ScriptedInput::FromText(Volley(200000), "volley"));
    if (!sim->Start()) return nullptr;
    for (int i = 0; i < 150 && !sim->Ended(); ++i) sim->Step();
    return sim;
}

void BM_LevelRender(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const bool gl = state.range(0) == 1;
    // The simulation draws few frames, for which the software renderer is chosen; ask.
    setenv("MARBLE_OFFSCREEN", gl ? "gl" : "software", 1);
    auto sim = Open();
    if (!sim) {
        unsetenv("MARBLE_OFFSCREEN");
        state.SkipWithError("the level did not start");
        return;
    }
    auto* renderer = dynamic_cast<engine::SdlRenderer*>(&sim->view()->renderer());
    if (!renderer || (gl != (std::string_view(renderer->kind()) == "offscreen-gl"))) {
        unsetenv("MARBLE_OFFSCREEN");
        state.SkipWithError("that renderer cannot be had here");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (sim->Ended()) {
            sim.reset();
            sim = Open();
            if (!sim) {
                renderer = nullptr;
                break;
            }
            renderer = dynamic_cast<engine::SdlRenderer*>(&sim->view()->renderer());
        }
        sim->Step();
        state.ResumeTiming();
        engine::SceneRenderer::Render(*renderer);
        renderer->Finish();
    }
    if (renderer) {
        state.counters["draws"] = renderer->lastFrame().drawCalls;
        state.counters["batches"] = renderer->lastFrameBatches();
        state.counters["kind"] = gl ? 1 : 0;
    }
    state.SetLabel(gl ? "level 64, OpenGL" : "level 64, software");
    sim.reset();
    unsetenv("MARBLE_OFFSCREEN");
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace

BENCHMARK(BM_LevelRender)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(300);
