// Cost of one frame drawn off the screen: a world of 300 sprites and a canvas of 200 elements,
// separately and together, with the renderer the game's off-screen runs take (OpenGL where it
// can be had), with SDL's software renderer (the fallback), and on the null renderer (layout and
// drawing calls without pixels). A frame is timed until its pixels are drawn (Finish).
//   kind       1 OpenGL, 0 software
//   batches    device draws the frame took
//   send_ms    walking the scene and sending it; finish_ms waiting until it is drawn
//   cpu_all_threads_ms  processor time of every thread (OpenGL's drawing threads too)
//   target_ratio  frame time over 2 ms: 1 or less meets it
// bench/peers/run-love-peer.sh compares BM_SpritesAndCanvas with LÖVE drawing the same scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PresentationBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

void BuildWorld(int sprites) {
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetOrthographicSize(6.8352f);
    for (int i = 0; i < sprites; ++i) {
        GameObject* o = GameObject::Create("Ball" + std::to_string(i));
        o->transform().SetPosition({-3.5f + static_cast<float>(i % 15) * 0.5f, -6 + static_cast<float>(i / 15) * 0.6f, 0});
        o->transform().SetLocalScale({0.64f, 0.64f, 1});
        auto* s = o->AddComponent<SpriteRenderer>();
        s->SetSprite(i % 3 == 0 ? Sprite::Ring() : Sprite::Disc());
        s->SetColor(Color::FromRGBA8(static_cast<uint8_t>(40 * (i % 6)), 135, 255));
        s->SetSortingOrder(i % 4);
    }
}

void BuildCanvas(int elements) {
    GameObject* canvas = DefaultControls::CreateCanvas("Canvas", {540, 960});
    GameObject* grid = DefaultControls::CreatePanel(canvas, "Grid", Color{0, 0, 0, 0.2f});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = {100, 36};
    layout->spacing = {6, 6};
    for (int i = 0; i < elements; ++i) {
        if (i % 4 == 0) {
            DefaultControls::CreateButton(grid, "Button" + std::to_string(i), "Go " + std::to_string(i % 10));
        } else if (i % 4 == 1) {
            DefaultControls::CreateText(grid, "Label" + std::to_string(i), "Label", 16);
        } else {
            DefaultControls::CreateImage(grid, "Image" + std::to_string(i), {10, 10}, Color{1, 0.5f, 0.2f, 1});
        }
    }
}

enum class Kind { Offscreen, Software, Null };

std::unique_ptr<Renderer> Make(Kind kind) {
    switch (kind) {
        case Kind::Offscreen: return PresentationBackend::MakeOffscreenRenderer(540, 960);
        case Kind::Software: return std::make_unique<SurfaceRenderer>(540, 960);
        case Kind::Null: break;
    }
    return std::make_unique<NullRenderer>(540, 960);
}

void Frame(benchmark::State& state, Kind kind, int sprites, int elements) {
    Log::SetConsoleEnabled(false);
    App app;
    Screen::SetSize(540, 960);
    if (sprites) BuildWorld(sprites);
    if (elements) BuildCanvas(elements);
    app.Step(1.0 / 60);  // objects awake, first layout
    auto renderer = Make(kind);
    auto* sdl = dynamic_cast<SdlRenderer*>(renderer.get());
    auto finish = [sdl] {
        if (sdl) sdl->Finish();
    };
    SceneRenderer::Render(*renderer);  // textures and text made once
    finish();
    using Clock = std::chrono::steady_clock;
    double send = 0, wait = 0;
    timespec cpu0{}, cpu1{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu0);
    const auto begin = Clock::now();
    for (auto _ : state) {
        const auto a = Clock::now();
        SceneRenderer::Render(*renderer);
        const auto b = Clock::now();
        finish();
        send += std::chrono::duration<double>(b - a).count();
        wait += std::chrono::duration<double>(Clock::now() - b).count();
    }
    const std::chrono::duration<double> spent = Clock::now() - begin;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu1);
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["cpu_all_threads_ms"] =
        (static_cast<double>(cpu1.tv_sec - cpu0.tv_sec) * 1e3 + static_cast<double>(cpu1.tv_nsec - cpu0.tv_nsec) / 1e6) / n;
    state.counters["send_ms"] = send * 1000 / n;
    state.counters["finish_ms"] = wait * 1000 / n;
    state.counters["draws"] = renderer->lastFrame().drawCalls;
    state.counters["triangles"] = renderer->lastFrame().triangles;
    if (sdl) {
        state.counters["batches"] = sdl->lastFrameBatches();
        state.counters["kind"] = std::string_view(renderer->kind()) == "offscreen-gl" ? 1 : 0;
    }
    state.counters["target_ratio"] = spent.count() / n / 2e-3;
}

void BM_Sprites300(benchmark::State& s) { Frame(s, Kind::Offscreen, 300, 0); }
void BM_Canvas200(benchmark::State& s) { Frame(s, Kind::Offscreen, 0, 200); }
void BM_SpritesAndCanvas(benchmark::State& s) { Frame(s, Kind::Offscreen, 300, 200); }
void BM_Sprites300Software(benchmark::State& s) { Frame(s, Kind::Software, 300, 0); }
void BM_Canvas200Software(benchmark::State& s) { Frame(s, Kind::Software, 0, 200); }
void BM_SpritesAndCanvasSoftware(benchmark::State& s) { Frame(s, Kind::Software, 300, 200); }
void BM_SpritesAndCanvasNull(benchmark::State& s) { Frame(s, Kind::Null, 300, 200); }

BENCHMARK(BM_Sprites300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Canvas200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesAndCanvas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sprites300Software)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Canvas200Software)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesAndCanvasSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesAndCanvasNull)->Unit(benchmark::kMillisecond);

}  // namespace
