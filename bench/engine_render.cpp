// Cost of one frame drawn off the screen: a world of 300 sprites and a canvas of 200 elements,
// separately and together, with the renderer the game's off-screen runs take (OpenGL where it
// can be had), with SDL's software renderer (the fallback), and on the null renderer (layout and
// drawing calls without pixels). A frame is timed until its pixels are drawn (Finish).
//   kind       1 OpenGL, 0 software
//   batches    device draws the frame took
//   target_ratio  frame time over 2 ms: 1 or less meets it
// bench/peers/run-love-peer.sh compares BM_SpritesAndCanvas with LÖVE drawing the same scene.
#include <benchmark/benchmark.h>

#include <chrono>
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
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        SceneRenderer::Render(*renderer);
        finish();
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
    state.counters["draws"] = renderer->lastFrame().drawCalls;
    state.counters["triangles"] = renderer->lastFrame().triangles;
    if (sdl) {
        state.counters["batches"] = sdl->lastFrameBatches();
        state.counters["kind"] = std::string_view(renderer->kind()) == "offscreen-gl" ? 1 : 0;
    }
    if (state.iterations() > 0)
        state.counters["target_ratio"] = spent.count() / static_cast<double>(state.iterations()) / 2e-3;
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
