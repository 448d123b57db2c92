#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/Color32.h"
#include "engine/render/PresentationBackend.h"
#include "engine/ui/UIDriver.h"
#include "support/EngineFixture.h"

namespace testsupport {

// An engine test whose frames are drawn: off-screen (pixels can be read) or by the null
// renderer, on a screen of the given size, with a UI driver and a fresh audio recorder.
class PresentationTest : public EngineTest {
protected:
    explicit PresentationTest(int width = 200, int height = 100, bool offscreen = true);
    // Frames drawn by this renderer (the screen takes its size).
    explicit PresentationTest(std::unique_ptr<engine::Renderer> renderer);
    ~PresentationTest() override;

    // Draws the current state once (without running a frame).
    void Draw();
    // A pixel of the last drawn frame at a screen point (origin bottom-left).
    std::optional<engine::Color32> PixelAt(float x, float y) const;
    // Whether a pixel is within `tolerance` of a colour on every channel (alpha ignored).
    static bool Near(std::optional<engine::Color32> pixel, engine::Color32 expected, int tolerance = 6);

    engine::PresentationBackend* backend = nullptr;
    std::unique_ptr<engine::UIDriver> driver;
};

}  // namespace testsupport
