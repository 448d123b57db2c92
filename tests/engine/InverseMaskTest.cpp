/*
 * Draws a dark full-screen mask with holes over a white background, then checks pixels and button
 * presses at chosen points. Cutout places an element under the holes object, which the mask holds
 * as its cutoutRoot. Draw renders a frame and PixelAt reads from it, so a change to the scene is
 * checked after another Draw. The suite is set up for two renderers, with the same expected
 * colours for both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Camera.h"
#include "engine/render/GpuSurfaceRenderer.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/InverseMask.h"
#include "engine/ui/RectTransform.h"
#include "support/PresentationFixture.h"

using namespace engine;

namespace {

const Color32 kWhite{255, 255, 255};
// White under 0.8 of black.
const Color32 kDark{51, 51, 51};

enum class Offscreen { Gl, Software };

// Where no OpenGL surface can be made, this falls back to the software renderer so that the
// fixture can still be built; SetUp then sees the other kind and skips. Both sizes must stay 200 x
// 100, as the tests' points are pixels.
std::unique_ptr<Renderer> MakeRenderer(Offscreen kind) {
    if (kind == Offscreen::Gl)
        if (auto gl = GpuSurfaceRenderer::Create(200, 100)) return gl;
    return std::make_unique<SurfaceRenderer>(200, 100);
}

// 200 x 100 pixels, white behind a canvas whose full-screen inverse mask is 0.8 black.
class InverseMaskTest : public testsupport::PresentationTest, public testing::WithParamInterface<Offscreen> {
protected:
    InverseMaskTest() : PresentationTest(MakeRenderer(GetParam())) {
        GameObject* cam = GameObject::Create("Camera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->SetBackgroundColor(Color::White());
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* o = GameObject::Create("Overlay", canvas);
        o->AddComponent<RectTransform>()->Stretch();
        mask = o->AddComponent<InverseMask>();
        // White keeps 0.2 of its light under this: 255 * 0.2 = 51, the value of kDark.
        mask->SetColor({0, 0, 0, 0.8f});
        holes = GameObject::Create("Holes", canvas);
        holes->AddComponent<RectTransform>()->Stretch();
        mask->cutoutRoot = holes->handle();
    }
    void SetUp() override {
        if (GetParam() == Offscreen::Gl && std::string_view(backend->renderer().kind()) != "offscreen-gl")
            GTEST_SKIP() << "no OpenGL off the screen here";
    }
    // A cut-out centred at (x, y) pixels from the lower left corner.
    GameObject* Cutout(const char* name, float x, float y, Vector2 size, MaskCutout::Shape shape) {
        GameObject* h = GameObject::Create(name, holes);
        auto* rt = h->AddComponent<RectTransform>();
        // With both anchors on the lower left corner, the size delta is the element's size itself
        // and the position is measured from that corner.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition({x, y});
        h->AddComponent<MaskCutout>()->shape = shape;
        return h;
    }
    // A screen point in the mask's local space (its rectangle fills the 200 x 100 screen).
    Vector2 LocalOf(float x, float y) const { return {x - 100, y - 50}; }
    GameObject* canvas = nullptr;
    GameObject* holes = nullptr;
    InverseMask* mask = nullptr;
};

TEST_P(InverseMaskTest, DarkensAllButItsCutouts) {
    Cutout("Disc", 50, 50, {40, 40}, MaskCutout::Shape::Ellipse);
    // Overlaps the disc's right edge: the union stays clear.
    Cutout("Box", 85, 50, {40, 20}, MaskCutout::Shape::Rectangle);
    GameObject* off = Cutout("Off", 160, 50, {30, 30}, MaskCutout::Shape::Rectangle);
    off->SetActive(false);
    Draw();
    // The disc has radius 20: (35, 40) lies 18 from its centre and is clear, (34, 34) lies 22.6
    // away and is dark, though inside the bounding box. The rectangle covers x 65 to 105 and y 40
    // to 60, so (102, 63) and (110, 50) miss it.
    const struct {
        float x, y;
        Color32 expected;
        const char* what;
    } points[] = {
        {50, 50, kWhite, "the disc's centre"},
        {50, 33, kWhite, "inside the disc near its bottom"},
        {35, 40, kWhite, "inside the disc off its axes"},
        {34, 34, kDark, "the disc's bounding corner is dark"},
        {66, 66, kDark, "so is the other corner"},
        {75, 50, kWhite, "where disc and box overlap"},
        {102, 55, kWhite, "the box's far end"},
        {102, 63, kDark, "above the box"},
        {110, 50, kDark, "past the box"},
        {160, 50, kDark, "an inactive cut-out cuts nothing"},
        {2, 2, kDark, "a corner of the screen"},
        {197, 97, kDark, "the opposite corner"},
    };
    for (const auto& p : points) EXPECT_TRUE(Near(PixelAt(p.x, p.y), p.expected)) << p.what;

    // Cut-outs follow their elements from frame to frame.
    off->SetActive(true);
    // The cut-out just switched on covers x 145 to 175, so 160 is clear and 180 is not.
    Draw();
    EXPECT_TRUE(Near(PixelAt(160, 50), kWhite));
    EXPECT_TRUE(Near(PixelAt(180, 50), kDark));
}

TEST_P(InverseMaskTest, HoleAtTheEdgeKeepsToTheRectangle) {
    // Half off the screen's left edge, and a mask over the right half only.
    mask->rectTransform()->SetAnchors({0.5f, 0}, {1, 1});
    // The parent of the holes still spans the screen, so the disc covers x 80 to 120 while the
    // mask starts at 100. At 60 there is no mask at all; 110 is in the hole and 125 past it.
    Cutout("Edge", 100, 50, {40, 40}, MaskCutout::Shape::Ellipse);
    Draw();
    EXPECT_TRUE(Near(PixelAt(60, 50), kWhite)) << "left of the mask is untouched";
    EXPECT_TRUE(Near(PixelAt(110, 50), kWhite));
    EXPECT_TRUE(Near(PixelAt(125, 50), kDark));
}

TEST_P(InverseMaskTest, PressesPassOnlyThroughCutouts) {
    Cutout("Disc", 50, 50, {40, 40}, MaskCutout::Shape::Ellipse);
    // A button under the overlay spans the screen: only the hole lets a press reach it.
    GameObject* under = DefaultControls::CreateButton(canvas, "Under", "", {0, 0});
    under->GetComponent<RectTransform>()->Stretch();
    // Index 0 puts the button behind the overlay, which was created earlier; left as the last
    // child it would be in front and take the presses itself.
    under->SetSiblingIndex(0);
    int clicks = 0;
    under->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    driver->TapAt({50, 50});
    EXPECT_EQ(clicks, 1);
    driver->TapAt({150, 50});
    // Inside the disc's bounding box but 22.6 from its centre, so this press must be stopped.
    driver->TapAt({34, 34});
    EXPECT_EQ(clicks, 1);
}

TEST_P(InverseMaskTest, TurnedCutoutsCutTheirOwnShape) {
    // A bar and a flat disc, both turned 45 degrees: their bounding boxes are wide squares.
    Cutout("Bar", 50, 50, {60, 12}, MaskCutout::Shape::Rectangle)->transform().SetLocalRotation(45);
    Cutout("Flat", 150, 50, {60, 16}, MaskCutout::Shape::Ellipse)->transform().SetLocalRotation(45);
    Draw();
    // After the turn, (64, 64) is 19.8 along the bar, within its half length of 30, and (64, 36)
    // is 19.8 across it, beyond its half width of 6. For the disc, (160, 40) is 14.1 across
    // against a half width of 8.
    const struct {
        float x, y;
        Color32 expected;
        const char* what;
    } points[] = {
        {50, 50, kWhite, "the bar's centre"},
        {64, 64, kWhite, "along the bar"},
        {36, 36, kWhite, "along the bar the other way"},
        {64, 36, kDark, "across the bar"},
        {70, 30, kDark, "the bar's bounding corner"},
        {150, 50, kWhite, "the disc's centre"},
        {166, 66, kWhite, "along the disc"},
        {160, 40, kDark, "across the disc, inside its bounding ellipse"},
        {138, 62, kDark, "the other side"},
    };
    for (const auto& p : points) EXPECT_TRUE(Near(PixelAt(p.x, p.y), p.expected)) << p.what;
    // Presses follow the turned shape too.
    EXPECT_TRUE(mask->InCutout(LocalOf(64, 64)));
    EXPECT_FALSE(mask->InCutout(LocalOf(64, 36)));
}

INSTANTIATE_TEST_SUITE_P(Renderers, InverseMaskTest, testing::Values(Offscreen::Gl, Offscreen::Software),
                         [](const testing::TestParamInfo<Offscreen>& info) {
                             return std::string(info.param == Offscreen::Gl ? "Gl" : "Software");
                         });

}  // namespace
