// Cost of one frame drawn to the off-screen surface: a world of 300 sprites and a canvas of 200
// elements, separately and together, and the same scene on the null renderer (layout and
// drawing calls without pixels).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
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

template <class R>
void Frame(benchmark::State& state, int sprites, int elements) {
    App app;
    Screen::SetSize(540, 960);
    if (sprites) BuildWorld(sprites);
    if (elements) BuildCanvas(elements);
    app.Step(1.0 / 60);  // objects awake, first layout
    R renderer(540, 960);
    SceneRenderer::Render(renderer);  // textures and text made once
    for (auto _ : state) SceneRenderer::Render(renderer);
    state.counters["draws"] = renderer.lastFrame().drawCalls;
    state.counters["triangles"] = renderer.lastFrame().triangles;
}

void BM_Sprites300(benchmark::State& s) { Frame<SurfaceRenderer>(s, 300, 0); }
void BM_Canvas200(benchmark::State& s) { Frame<SurfaceRenderer>(s, 0, 200); }
void BM_SpritesAndCanvas(benchmark::State& s) { Frame<SurfaceRenderer>(s, 300, 200); }
void BM_SpritesAndCanvasNull(benchmark::State& s) { Frame<NullRenderer>(s, 300, 200); }

BENCHMARK(BM_Sprites300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Canvas200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesAndCanvas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesAndCanvasNull)->Unit(benchmark::kMillisecond);

}  // namespace
