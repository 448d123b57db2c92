/*
 * Attaches a drawing backend, a UI driver and an audio recorder to the engine test's app. The app
 * owns the backend, so the fixture's pointer to it is valid only while the app lives.
 */
#include "support/PresentationFixture.h"

#include <cmath>
#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SceneRenderer.h"

namespace testsupport {

PresentationTest::PresentationTest(int width, int height, bool offscreen)
    : PresentationTest(offscreen ? engine::PresentationBackend::MakeOffscreenRenderer(
                                       width, height, engine::PresentationBackend::Drawing::FewFrames)
                                 : std::make_unique<engine::NullRenderer>(width, height)) {}

PresentationTest::PresentationTest(std::unique_ptr<engine::Renderer> renderer) {
    auto b = std::make_unique<engine::PresentationBackend>(std::move(renderer));
    backend = b.get();
    app->SetBackend(std::move(b));
    driver = std::make_unique<engine::UIDriver>(*app);
    engine::Audio::InstallRecorder();
}

PresentationTest::~PresentationTest() {
    // The driver was built on a reference to the app, so it has to go before the app does.
    driver.reset();
    app.reset();
    engine::Audio::Close();
}

void PresentationTest::Draw() { engine::SceneRenderer::Render(backend->renderer()); }

std::optional<engine::Color32> PresentationTest::PixelAt(float x, float y) const {
    auto& r = backend->renderer();
    // Screen points count up from the bottom, rows down from the top: at height 100, y = 0.5 reads
    // row 99.
    return r.ReadPixel(static_cast<int>(std::floor(x)), r.height() - 1 - static_cast<int>(std::floor(y)));
}

bool PresentationTest::Near(std::optional<engine::Color32> p, engine::Color32 e, int tol) {
    // A pixel that could not be read matches no colour.
    if (!p) return false;
    return std::abs(p->r - e.r) <= tol && std::abs(p->g - e.g) <= tol && std::abs(p->b - e.b) <= tol;
}

}  // namespace testsupport
