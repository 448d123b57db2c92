/*
 * Draws a darkening overlay with a round clear spot into a 200 × 100 image and compares single
 * pixels. Each test sets the shared material's values, draws a frame and reads pixels back, and
 * runs once for each off-screen renderer. Where OpenGL cannot be created, the software renderer
 * stands in so that the fixture can still be built, and SetUp then skips that run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Camera.h"
#include "engine/render/GpuSurfaceRenderer.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpotlightOverlay.h"
#include "support/PresentationFixture.h"

using namespace engine;

namespace {

const Color32 kWhite{255, 255, 255};
// White under 0.8 of black.
const Color32 kDark{51, 51, 51};

enum class Offscreen { Gl, Software };

// A failed OpenGL creation gives a null pointer and falls through to the software renderer, so the
// result is never null.
std::unique_ptr<Renderer> MakeRenderer(Offscreen kind) {
    if (kind == Offscreen::Gl)
        if (auto gl = GpuSurfaceRenderer::Create(200, 100)) return gl;
    return std::make_unique<SurfaceRenderer>(200, 100);
}

// 200 x 100 pixels, white behind an overlay canvas, on both off-screen renderers (the OpenGL one
// batches its triangles).
class SpotlightOverlayTest : public testsupport::PresentationTest, public testing::WithParamInterface<Offscreen> {
protected:
    SpotlightOverlayTest() : PresentationTest(MakeRenderer(GetParam())) {
        GameObject* cam = GameObject::Create("Camera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->SetBackgroundColor(Color::White());
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* o = GameObject::Create("Overlay", canvas);
        rect = o->AddComponent<RectTransform>();
        rect->Stretch();
        overlay = o->AddComponent<SpotlightOverlay>();
        // The overlay draws with this same material, so writing to it is enough to change the
        // picture.
        material = overlay->sharedMaterial();
    }
    // The position runs from -1 to 1 across the overlay's rectangle with 0 in the middle: x = 0.5
    // on 200 px is 100 + 0.5 × 100 = 150. On the full rectangle a size of 0.2 is a radius of 20
    // px.
    void Set(float x, float y, float size, float transparency, float fade) {
        material->SetFloat(SpotlightOverlay::kPositionX, x);
        material->SetFloat(SpotlightOverlay::kPositionY, y);
        material->SetFloat(SpotlightOverlay::kSize, size);
        material->SetFloat(SpotlightOverlay::kTransparency, transparency);
        material->SetFloat(SpotlightOverlay::kFade, fade);
    }
    void SetUp() override {
        // Without this the OpenGL run would pass while testing the software renderer a second
        // time.
        if (GetParam() == Offscreen::Gl && std::string_view(backend->renderer().kind()) != "offscreen-gl")
            GTEST_SKIP() << "no OpenGL off the screen here";
    }
    RectTransform* rect = nullptr;
    SpotlightOverlay* overlay = nullptr;
    MaterialPtr material;
};

TEST_P(SpotlightOverlayTest, DarkensAllButTheSpotTheMaterialNames) {
    // A hard spot of radius 20 px around (150, 50).
    Set(0.5f, 0, 0.2f, 0.8f, 0);
    Draw();
    EXPECT_TRUE(Near(PixelAt(150, 50), kWhite));
    EXPECT_TRUE(Near(PixelAt(165, 50), kWhite));
    EXPECT_TRUE(Near(PixelAt(150, 34), kWhite));
    EXPECT_TRUE(Near(PixelAt(174, 50), kDark));
    // Each axis is only 15 px from the centre, but the distance is about 21, just past the radius
    // of 20.
    EXPECT_TRUE(Near(PixelAt(165, 65), kDark)) << "the square around the spot is dark";
    EXPECT_TRUE(Near(PixelAt(100, 50), kDark));
    EXPECT_TRUE(Near(PixelAt(2, 2), kDark));
    EXPECT_TRUE(Near(PixelAt(197, 97), kDark));

    // The material is shared: changing it moves the next frame's spot, here to the lower left corner.
    Set(-1, -1, 0.2f, 0.8f, 0);
    Draw();
    EXPECT_TRUE(Near(PixelAt(3, 3), kWhite));
    EXPECT_TRUE(Near(PixelAt(150, 50), kDark));
}

TEST_P(SpotlightOverlayTest, TransparencyAndFadeShadeTheSpot) {
    // In the half-way case, x = 120 is 20 px out of a radius of 40, so half of the 0.8 applies and
    // 255 × (1 - 0.4) = 153. At 145 the point is 45 px out, beyond the rim, and gets the full 0.8:
    // 255 × 0.2 = 51.
    const struct {
        const char* name;
        float transparency, fade;
        float x;  // a point on the spot's row, the spot centred at (100, 50) with radius 40
        Color32 expected;
    } cases[] = {
        {"no darkness draws nothing", 0, 0, 10, kWhite},
        {"half darkness", 0.5f, 0, 10, Color32{128, 128, 128}},
        {"a soft rim is clear in the middle", 0.8f, 1, 100, kWhite},
        {"half way out of a soft rim is half dark", 0.8f, 1, 120, Color32{153, 153, 153}},
        {"past the rim it is fully dark", 0.8f, 1, 145, kDark},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Set(0, 0, 0.4f, c.transparency, c.fade);
        Draw();
        EXPECT_TRUE(Near(PixelAt(c.x, 50), c.expected, 10)) << int(PixelAt(c.x, 50)->r);
    }
}

TEST_P(SpotlightOverlayTest, KeepsToItsRectangle) {
    // The left half only; a spot off its right edge leaves the right half untouched.
    rect->SetAnchors({0, 0}, {0.5f, 1});
    // The rectangle is now 100 px wide, so x = 1.5 puts the spot's centre at 50 + 1.5 × 50 = 125,
    // outside it.
    Set(1.5f, 0, 0.1f, 0.8f, 0);
    Draw();
    EXPECT_TRUE(Near(PixelAt(50, 50), kDark));
    EXPECT_TRUE(Near(PixelAt(150, 50), kWhite));
    EXPECT_FLOAT_EQ(overlay->DarknessAt({0, 0}), 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Renderers, SpotlightOverlayTest, testing::Values(Offscreen::Gl, Offscreen::Software),
                         [](const testing::TestParamInfo<Offscreen>& info) {
                             return std::string(info.param == Offscreen::Gl ? "Gl" : "Software");
                         });

}  // namespace
