// Pixels of known scenes on both off-screen renderers (OpenGL and the software fallback), the
// same state with every renderer, and what the frame loop draws with each.
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuSurfaceRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PresentationBackend.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/PresentationFixture.h"

using namespace engine;

namespace {

const Color32 kBackground{10, 20, 30};
const Color32 kRed{255, 0, 0};
const Color32 kBlue{0, 0, 255};
const Color32 kGreen{0, 200, 0};

enum class Offscreen { Gl, Software };

// Falls back to the software renderer when OpenGL cannot be created, so the result for Gl may be
// of the other kind. Callers that need the real one have to check for it, as SetUp does through
// kind().
std::unique_ptr<Renderer> MakeRenderer(Offscreen kind, int width, int height) {
    if (kind == Offscreen::Gl)
        if (auto gl = GpuSurfaceRenderer::Create(width, height)) return gl;
    return std::make_unique<SurfaceRenderer>(width, height);
}

std::string OffscreenName(const testing::TestParamInfo<Offscreen>& info) {
    return info.param == Offscreen::Gl ? "Gl" : "Software";
}

// 200 x 100 pixels showing 20 x 10 world units: 10 pixels a unit, the origin at (100, 50).
class RenderTest : public testsupport::PresentationTest, public testing::WithParamInterface<Offscreen> {
protected:
    // The layers are named from back to front, and the tests rely on that order: "Background" lies
    // under "Default" and "Popup" above it. The camera stands at z = -10, so a smaller z is nearer
    // to it.
    RenderTest() : PresentationTest(MakeRenderer(GetParam(), 200, 100)) {
        SortingLayers::Define({"Background", "Default", "Popup"});
        GameObject* cam = GameObject::Create("Camera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->SetBackgroundColor(kBackground.ToColor());
    }
    // The sprites used here are one unit wide before scaling, so the scale is the size in world
    // units: 2 gives 20 pixels. The renderer is returned so that a test can change its order,
    // layer or masking afterwards.
    SpriteRenderer* Shape(const std::string& name, SpritePtr sprite, Vector3 at, float scale, Color32 color) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(at);
        o->transform().SetLocalScale({scale, scale, 1});
        auto* s = o->AddComponent<SpriteRenderer>();
        s->SetSprite(std::move(sprite));
        s->SetColor(color.ToColor());
        return s;
    }
    GameObject* OverlayCanvas() {
        GameObject* c = GameObject::Create("Canvas");
        c->AddComponent<Canvas>();
        return c;
    }
    // The position is counted from the parent's centre. On the overlay canvas, which covers the
    // 200 x 100 screen, {-40, 0} puts the box's centre at pixel (60, 50).
    GameObject* Box(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, Color32 color) {
        GameObject* o = DefaultControls::CreateImage(parent, name, size, color.ToColor());
        o->GetComponent<RectTransform>()->SetAnchoredPosition(pos);
        return o;
    }
    // Without this check the Gl cases would run on the software fallback and pass without having
    // tried OpenGL. Skipping in SetUp keeps the test body from running.
    void SetUp() override {
        if (GetParam() == Offscreen::Gl && std::string_view(backend->renderer().kind()) != "offscreen-gl")
            GTEST_SKIP() << "no OpenGL off the screen here";
    }
    // Set by the constructor; the tests that place a canvas in front of it or change its viewport
    // use it.
    Camera* camera = nullptr;
};

// PixelAt counts y upwards from the bottom, as the world does: (2, 1) becomes (100 + 20, 50 + 10).
// The corner sample lies 8 pixels off on both axes, about 11.3 from the centre and so outside the
// radius of 10, though still inside the 20 x 20 square.
TEST_P(RenderTest, DiscAppearsWhereTheCameraPutsIt) {
    Shape("Ball", Sprite::Disc(), {2, 1, 0}, 2, kRed);  // a disc of radius 1 around (120, 60)
    Draw();
    EXPECT_TRUE(Near(PixelAt(120, 60), kRed));
    EXPECT_TRUE(Near(PixelAt(127, 60), kRed));  // inside the radius of 10 pixels
    EXPECT_TRUE(Near(PixelAt(120, 67), kRed));
    EXPECT_TRUE(Near(PixelAt(133, 60), kBackground));
    EXPECT_TRUE(Near(PixelAt(128, 68), kBackground));  // the corner of its square stays clear
    EXPECT_TRUE(Near(PixelAt(100, 50), kBackground));
}

TEST_P(RenderTest, RingLeavesItsMiddleOpen) {
    Shape("Hole", Sprite::Ring(0.3f), {0, 0, 0}, 4, kBlue);  // radius 20 px, band 6 px
    Draw();
    EXPECT_TRUE(Near(PixelAt(100, 50), kBackground));
    // 17 pixels from the centre, in the middle of the band that runs from 14 to 20.
    EXPECT_TRUE(Near(PixelAt(117, 50), kBlue));
    EXPECT_TRUE(Near(PixelAt(100, 33), kBlue));
}

TEST_P(RenderTest, SpriteMasksClipTheRenderersOfTheirSortingRange) {
    // A square from x 70 to 130; the mask's square from 100 to 160, for orders 1 to 10.
    struct Case {
        // The name is shown with a failure. leftShown is about x 85, which only the picture
        // covers, and rightShown about x 115, where picture and mask overlap.
        const char* name;
        SpriteMaskInteraction interaction;
        int order;
        bool maskOn;
        bool leftShown, rightShown;
    };
    const Case cases[] = {
        {"unmasked", SpriteMaskInteraction::None, 5, true, true, true},
        {"inside the mask", SpriteMaskInteraction::VisibleInsideMask, 5, true, false, true},
        {"outside the mask", SpriteMaskInteraction::VisibleOutsideMask, 5, true, true, false},
        {"the front order is in the range", SpriteMaskInteraction::VisibleInsideMask, 10, true, false, true},
        {"the back order is not", SpriteMaskInteraction::VisibleInsideMask, 0, true, false, false},
        {"above the range", SpriteMaskInteraction::VisibleOutsideMask, 20, true, true, true},
        {"a switched off mask clips nothing in", SpriteMaskInteraction::VisibleInsideMask, 5, false, false, false},
    };
    // One picture and one mask serve all the cases; each case sets the three properties it depends
    // on anew, so nothing carries over from the one before.
    SpriteRenderer* picture = Shape("Picture", Sprite::Square(), {0, 0, 0}, 6, kRed);
    GameObject* maskObject = GameObject::Create("Mask");
    maskObject->transform().SetPosition({3, 0, 0});
    maskObject->transform().SetLocalScale({6, 6, 1});
    auto* mask = maskObject->AddComponent<SpriteMask>();
    mask->sprite = Sprite::Square();
    // The range leaves out its back order and includes its front order: a picture of order 10 is
    // clipped by this mask and one of order 0 is not. Outside the range the mask counts as absent,
    // which hides a picture that shows only inside masks and leaves one that shows outside them
    // whole.
    mask->backSortingOrder = 0;
    mask->frontSortingOrder = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        picture->maskInteraction = c.interaction;
        picture->SetSortingOrder(c.order);
        mask->SetEnabled(c.maskOn);
        Draw();
        EXPECT_TRUE(Near(PixelAt(85, 50), c.leftShown ? kRed : kBackground));
        EXPECT_TRUE(Near(PixelAt(115, 50), c.rightShown ? kRed : kBackground));
        // x 145 lies inside the mask's square but beyond the picture's edge at 130, so a colour
        // here could only come from the mask.
        EXPECT_TRUE(Near(PixelAt(145, 50), kBackground)) << "the mask draws nothing itself";
    }
}

// A is red and made first, B is blue and made second, both on the same spot, so the centre pixel
// tells which one was drawn last. The keys count in the order layer, order, depth, and the order
// of creation settles what is left: order 99 in "Background" still loses to order 0 in "Default".
TEST_P(RenderTest, SortingLayerThenOrderThenDepthDecideWhatIsOnTop) {
    struct Case {
        const char* name;
        std::string layerA;
        int orderA;
        float zA;
        std::string layerB;
        int orderB;
        float zB;
        bool aOnTop;
    };
    const Case cases[] = {
        {"higher order wins though made first", "Default", 5, 0, "Default", 1, 0, true},
        {"layer beats order", "Background", 99, 0, "Default", 0, 0, false},
        {"equal order: the nearer one", "Default", 0, -1, "Default", 0, 1, true},
        {"equal everything: the later one", "Default", 0, 0, "Default", 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* a = Shape("A", Sprite::Square(), {0, 0, c.zA}, 2, kRed);
        auto* b = Shape("B", Sprite::Square(), {0, 0, c.zB}, 2, kBlue);
        a->SetSortingLayerName(c.layerA), a->SetSortingOrder(c.orderA);
        b->SetSortingLayerName(c.layerB), b->SetSortingOrder(c.orderB);
        Draw();
        EXPECT_TRUE(Near(PixelAt(100, 50), c.aOnTop ? kRed : kBlue));
        // The pair is destroyed and a frame run before the next case puts its squares on the same
        // spot; left in place, the old ones would take part in its sorting.
        GameObject::Destroy(&a->gameObject());
        GameObject::Destroy(&b->gameObject());
        Frames(1);
    }
}

// World y = 2 is pixel row 70, and a width of 1 covers 5 pixels to each side, rows 65 to 75. Row
// 74 is therefore still green and row 77 clear. The ends lie at x 50 and 150.
TEST_P(RenderTest, LineIsDrawnWithItsWidthAndColour) {
    GameObject* o = GameObject::Create("Line");
    auto* line = o->AddComponent<LineRenderer>();
    line->SetPositions({{-5, 2, 0}, {5, 2, 0}});
    line->SetWidth(1, 1);
    line->SetColors(kGreen.ToColor(), kGreen.ToColor());
    Draw();
    EXPECT_TRUE(Near(PixelAt(100, 70), kGreen));
    EXPECT_TRUE(Near(PixelAt(100, 74), kGreen));
    EXPECT_TRUE(Near(PixelAt(100, 77), kBackground));
    EXPECT_TRUE(Near(PixelAt(40, 70), kBackground));  // beyond its end at x = -5
}

TEST_P(RenderTest, PerPointWidthsAndColoursReplaceTheEndValuesAndKeepTheirPoints) {
    GameObject* o = GameObject::Create("Line");
    auto* line = o->AddComponent<LineRenderer>();
    line->SetPositions({{-8, 0, 0}, {0, 0, 0}, {8, 0, 0}});
    line->SetWidth(1, 1);
    line->SetColors(kGreen.ToColor(), kGreen.ToColor());
    // The lists hold one entry for each of the three points and take the place of the values from
    // SetWidth and SetColors, which are kept for when a list does not fit.
    line->SetPointWidths({0.4f, 2, 0.4f});
    line->SetPointColors({kRed.ToColor(), kBlue.ToColor(), kRed.ToColor()});
    Draw();
    // 2 units wide (20 pixels) and blue at the middle point; thin near the ends.
    EXPECT_TRUE(Near(PixelAt(100, 58), kBlue, 8));
    EXPECT_TRUE(Near(PixelAt(100, 42), kBlue, 8));
    // x 26 is 0.6 units along the 8 from the first point to the middle, where a straight run from
    // 0.4 to 2 is about 0.52 wide. That reaches row 52 or 53, so row 54 is clear.
    EXPECT_TRUE(Near(PixelAt(26, 54), kBackground)) << "0.4 wide at its end";
    // Colours blend along the line as well, so a little blue is already mixed in here, and the
    // check asks for strong red instead of the exact colour.
    EXPECT_GT(PixelAt(25, 50)->r, 150) << "red towards the ends";

    // A list that does not fit the points gives the start and end values back.
    line->SetPointColors({kRed.ToColor()});
    // Only the colours have the wrong length, one for three points. The widths still fit, so the
    // middle point keeps its 2 while its colour goes back to the common green.
    EXPECT_EQ(line->ColorAt(1), kGreen.ToColor());
    EXPECT_FLOAT_EQ(line->WidthAt(1), 2);

    // Simplifying drops a point's width and colour with it.
    line->SetPointColors({kRed.ToColor(), kBlue.ToColor(), kRed.ToColor()});
    line->SetPointWidths({0.4f, 0.5f, 0.6f});
    // The middle point lies on the straight line between the other two and is dropped. Index 1
    // then means the former third point, with its width of 0.6 and its red.
    line->Simplify(0.01f);
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->pointWidths(), (std::vector<float>{0.4f, 0.6f}));
    EXPECT_EQ(line->ColorAt(1), kRed.ToColor());
}

TEST_P(RenderTest, ButtonColourUnderItsRectAndItsDisabledLook) {
    GameObject* canvas = OverlayCanvas();
    GameObject* button = Box(canvas, "Button", {-40, 0}, {60, 40}, kGreen);
    button->AddComponent<Button>();
    Draw();
    // The canvas covers the 200 x 100 screen: the button spans x 30..90, y 30..70.
    EXPECT_TRUE(Near(PixelAt(60, 50), kGreen));
    EXPECT_TRUE(Near(PixelAt(32, 32), kGreen));
    EXPECT_TRUE(Near(PixelAt(95, 50), kBackground));

    // Interactability is switched on the live button and drawn again, so the new look has to reach
    // the image that Box made.
    button->GetComponent<Button>()->SetInteractable(false);
    Draw();
    // Disabled: tinted to 78 % and half transparent over the background.
    Color32 expected{static_cast<uint8_t>((0 * 0.78f + kBackground.r) / 2), static_cast<uint8_t>((200 * 0.78f + kBackground.g) / 2),
                     static_cast<uint8_t>((0 * 0.78f + kBackground.b) / 2)};
    // For green, 200 * 0.78 = 156, and the mean with the background's 20 is 88. The tolerance of 8
    // leaves room for rounding in the tint and the blend.
    EXPECT_TRUE(Near(PixelAt(60, 50), expected, 8)) << int(PixelAt(60, 50)->g);
}

TEST_P(RenderTest, LaterSiblingsAndHigherCanvasOrdersDrawOnTop) {
    GameObject* back = OverlayCanvas();
    // The canvas made first gets the higher order, so it has to cover the one made after it; order
    // of creation alone would give the opposite result.
    back->GetComponent<Canvas>()->SetSortingOrder(5);
    Box(back, "Under", {0, 0}, {40, 40}, kRed);
    Box(back, "Over", {10, 0}, {40, 40}, kBlue);
    GameObject* front = OverlayCanvas();
    front->GetComponent<Canvas>()->SetSortingOrder(1);
    Box(front, "Low", {-10, 0}, {20, 20}, kGreen);
    Draw();
    // "Under" spans x 80 to 120 and "Over" 90 to 130. They overlap at x 110, where the later
    // sibling wins.
    EXPECT_TRUE(Near(PixelAt(110, 50), kBlue));
    EXPECT_TRUE(Near(PixelAt(85, 50), kRed));  // the green box of the lower canvas is hidden
}

TEST_P(RenderTest, CameraCanvasSortsWithTheWorldByLayer) {
    Shape("Ball", Sprite::Square(), {0, 0, 0}, 4, kRed);
    GameObject* popup = GameObject::Create("Popup");
    auto* canvas = popup->AddComponent<Canvas>();
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    // Five units in front of the camera at z = -10 puts the canvas at z = -5, nearer than the ball
    // at z = 0.
    canvas->SetPlaneDistance(5);
    canvas->SetSortingLayerName("Popup");
    Box(popup, "Panel", {0, 0}, {20, 20}, kBlue);
    Draw();
    EXPECT_TRUE(Near(PixelAt(100, 50), kBlue));
    // Still the nearer of the two, the panel now has to disappear behind the ball: the layer is
    // compared before the depth.
    canvas->SetSortingLayerName("Background");
    Draw();
    EXPECT_TRUE(Near(PixelAt(100, 50), kRed));
}

TEST_P(RenderTest, ACameraDrawsOnlyInsideItsViewportOverABackdrop) {
    // A backdrop camera drawn first fills the screen with green and nothing else; the main
    // camera keeps to the upper half: 200 x 50 pixels, 5 pixels a unit, its centre at (100, 75).
    GameObject* back = GameObject::Create("Backdrop");
    auto* backdrop = back->AddComponent<Camera>();
    // With a culling mask of 0 this camera draws no objects, only its background colour. The lower
    // depth makes it draw first; drawn after the main camera, its clear would wipe out the
    // picture.
    backdrop->SetBackgroundColor(kGreen.ToColor());
    backdrop->SetCullingMask(0);
    backdrop->SetDepth(camera->depth() - 1);
    camera->SetRect({0, 0.5f, 1, 0.5f});
    // The half-height view shows world y from -5 to 5, and this square reaches from -24 to -4, so
    // only its top unit belongs in the picture. Pixel (100, 25) would be world y = -10, well
    // inside the square, and stays green only if drawing stops at the viewport's edge.
    Shape("Floor", Sprite::Square(), {0, -14, 0}, 20, kBlue);  // mostly below the view: would cover the lower half
    Shape("Ball", Sprite::Square(), {0, 0, 0}, 2, kRed);       // 10 x 10 pixels around (100, 75)
    GameObject* popup = GameObject::Create("Popup");
    auto* canvas = popup->AddComponent<Canvas>();
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(5);
    // With anchors at both ends of the canvas's width, a size of 0 in x means exactly as wide as
    // the canvas; the 4 is still a plain height.
    GameObject* stretched = Box(popup, "Band", {0, 0}, {0, 4}, kBlue);
    stretched->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 0});  // along the canvas's bottom
    Draw();
    EXPECT_TRUE(Near(PixelAt(100, 75), kRed));
    // Just above the ball, which ends at row 80. Green here would mean that the backdrop showed
    // through.
    EXPECT_TRUE(Near(PixelAt(100, 84), kBackground)) << "the main camera clears its own part";
    EXPECT_TRUE(Near(PixelAt(100, 25), kGreen)) << "nothing of the world below the viewport";
    EXPECT_TRUE(Near(PixelAt(100, 51), kBlue)) << "the camera's canvas sits on its viewport";
    EXPECT_TRUE(Near(PixelAt(100, 48), kGreen));

    // Back on the full screen the scale is 10 pixels a unit again and the centre returns to (100,
    // 50), so the ball is found there instead of at (100, 75).
    camera->SetRect({0, 0, 1, 1});
    Draw();
    EXPECT_TRUE(Near(PixelAt(100, 50), kRed));
    EXPECT_TRUE(Near(PixelAt(100, 90), kBackground)) << "the main camera clears over the backdrop";
    EXPECT_TRUE(Near(PixelAt(100, 3), kBlue)) << "the whole screen again";
}

TEST_P(RenderTest, MaskClipsChildrenAndGroupAlphaFades) {
    GameObject* canvas = OverlayCanvas();
    GameObject* window = Box(canvas, "Window", {0, 0}, {40, 40}, kBlue);
    // The window still shapes the clipping while its own blue stays hidden. Its child is 160 wide,
    // from x 20 to 180, and has to be cut down to the window's 40.
    window->AddComponent<Mask>()->showMaskGraphic = false;
    Box(window, "Wide", {0, 0}, {160, 20}, kRed);
    Draw();
    EXPECT_TRUE(Near(PixelAt(100, 50), kRed));
    EXPECT_TRUE(Near(PixelAt(130, 50), kBackground));  // cut at the mask's edge (x 80..120)
    EXPECT_TRUE(Near(PixelAt(100, 65), kBackground));  // the mask's own graphic is hidden

    // The group sits on the canvas, two levels above the red box, so its alpha has to reach down
    // through the masked window.
    canvas->AddComponent<CanvasGroup>()->SetAlpha(0);
    Draw();
    EXPECT_TRUE(Near(PixelAt(100, 50), kBackground));
}

TEST_P(RenderTest, FilledImagesShowTheirFillAmount) {
    GameObject* canvas = OverlayCanvas();
    auto* bar = Box(canvas, "Bar", {0, 0}, {100, 40}, kGreen)->GetComponent<Image>();  // x 50..150, y 30..70
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    // A quarter of the 100 pixels is filled from the left: x 50 to 75. The samples at 60 and 80
    // lie on either side of that edge.
    bar->SetFillAmount(0.25f);
    Draw();
    EXPECT_TRUE(Near(PixelAt(60, 50), kGreen));
    EXPECT_TRUE(Near(PixelAt(80, 50), kBackground));

    // A quarter of a clockwise sweep from the bottom covers the lower-left quarter.
    bar->SetFillMethod(Image::FillMethod::Radial360);
    bar->SetFillOrigin(0);
    Draw();
    EXPECT_TRUE(Near(PixelAt(60, 35), kGreen));
    EXPECT_TRUE(Near(PixelAt(140, 35), kBackground));
    EXPECT_TRUE(Near(PixelAt(60, 65), kBackground));
}

// Looks at the whole screen instead of chosen points, since the exact shapes of the letters depend
// on the font. Each bright pixel must lie within loose bounds around the centre, and their number
// must show that text was drawn at all; without that count an empty screen would pass.
TEST_P(RenderTest, TextIsDrawnInsideItsRect) {
    GameObject* canvas = OverlayCanvas();
    GameObject* label = DefaultControls::CreateText(canvas, "Label", "MMMM", 30, Color::White());
    label->GetComponent<RectTransform>()->SetSizeDelta({200, 40});
    Draw();
    int lit = 0;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 100; ++y)
            if (auto p = PixelAt(static_cast<float>(x), static_cast<float>(y)); p && p->r > 200) {
                // White text on a background whose red is 10: a red above 200 marks the body of a
                // letter and leaves out most of its soft edge.
                ++lit;
                EXPECT_GT(x, 40);  // centred: four letters of 30 px are about 100 px wide
                EXPECT_LT(x, 160);
                EXPECT_GT(y, 25);
                EXPECT_LT(y, 75);
            }
    EXPECT_GT(lit, 200);
}

TEST_P(RenderTest, ScreenshotIsAPngOfTheFrame) {
    Shape("Ball", Sprite::Disc(), {-5, 0, 0}, 3, kRed);
    // Steps the frame loop instead of calling Draw, so the saved picture is what a running game
    // would have on its screen.
    Frames(1);
    std::string path = data.str() + "/shots/frame.png";
    ASSERT_TRUE(backend->SaveScreenshot(path));
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 200);
    EXPECT_EQ(png->h, 100);
    auto texture = Texture2D::FromSurface(png);
    ASSERT_NE(texture, nullptr);
    // Image rows count from the top and PixelAt from the bottom, so screen row 50 of 100 is image
    // row 99 - 50 = 49. The disc's centre at world x = -5 is column 50.
    Color32 centre = texture->GetPixel(50, 49);  // world (-5, 0) in image rows
    EXPECT_TRUE(Near(centre, kRed));
    EXPECT_TRUE(Near(texture->GetPixel(150, 50), kBackground));
}

// Makes a new texture on each call, so pictures of one colour are still separate textures to the
// renderer.
std::shared_ptr<Texture2D> Solid(int w, int h, Color32 color) {
    auto t = Texture2D::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, color);
    return t;
}

// Gives -1 for a renderer that is not an SdlRenderer, which makes a comparison with a real count
// fail instead of reading through a null pointer.
int Batches(Renderer& r) {
    auto* sdl = dynamic_cast<SdlRenderer*>(&r);
    return sdl ? sdl->lastFrameBatches() : -1;
}

TEST_P(RenderTest, PicturesDrawnTogetherKeepTheirOwnPixels) {
    // Three plain pictures and the right half of a red|blue one: the half must show no red, even
    // on its edge, wherever the renderer keeps the pictures.
    auto halves = Texture2D::Create(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) halves->SetPixel(x, y, x < 4 ? kRed : kBlue);
    // A white tint leaves the texture's own colours unchanged, so each sample shows which picture
    // the pixels came from.
    const Color32 white{255, 255, 255};
    Shape("R", Sprite::Create(Solid(8, 8, kRed), Rect(0, 0, 8, 8), {0.5f, 0.5f}, 8), {-6, 2.5f, 0}, 3, white);
    Shape("G", Sprite::Create(Solid(8, 8, kGreen), Rect(0, 0, 8, 8), {0.5f, 0.5f}, 8), {0, 2.5f, 0}, 3, white);
    Shape("B", Sprite::Create(Solid(6, 10, kBlue), Rect(0, 0, 6, 10), {0.5f, 0.5f}, 6), {6, 2.5f, 0}, 2, white);
    // The source rectangle starts at column 4, directly beside the red half. Filtering across that
    // border would bring red into the left edge, which is why the samples below go as far as x 86,
    // one pixel inside.
    Shape("Half", Sprite::Create(halves, Rect(4, 0, 4, 4), {0.5f, 0.5f}, 4), {0, -2.5f, 0}, 3, white);
    Draw();
    EXPECT_TRUE(Near(PixelAt(40, 75), kRed));
    EXPECT_TRUE(Near(PixelAt(100, 75), kGreen));
    EXPECT_TRUE(Near(PixelAt(160, 75), kBlue));
    for (float x : {86.f, 100.f, 113.f})  // the half spans x 85..115
        for (float y : {11.f, 25.f, 38.f}) EXPECT_TRUE(Near(PixelAt(x, y), kBlue)) << x << "," << y;
    EXPECT_TRUE(Near(PixelAt(83, 25), kBackground));
    if (GetParam() == Offscreen::Gl) {
        // Four pictures from four textures in a single batch: this holds only while the renderer
        // can draw them from a shared page. The software renderer is left out of the count.
        EXPECT_EQ(Batches(backend->renderer()), 1);
    }
}

// Draws its picture on the left, repaints it, and draws it again on the right, in one frame.
class Repainter : public Renderer2D {
public:
    // Red at the start of each frame: Draw paints it green halfway through and puts the red back
    // at the end.
    std::shared_ptr<Texture2D> picture = Solid(4, 4, kRed);
    void Draw(RenderContext& context, const Affine2&) override {
        const Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        const Vector2 left[4] = {{20, 80}, {60, 80}, {60, 20}, {20, 20}};
        const Vector2 right[4] = {{140, 80}, {180, 80}, {180, 20}, {140, 20}};
        // The picture is still red at this call. A renderer that collects quads and draws them
        // later has to use these pixels before the repaint below replaces them, or both quads
        // would come out in the same colour.
        context.DrawQuad(picture.get(), left, uvs, {255, 255, 255, 255});
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) picture->SetPixel(x, y, kGreen);
        // Apply follows each round of SetPixel calls, before the picture is drawn again, so that
        // the renderer can take up the changed pixels.
        picture->Apply();
        context.DrawQuad(picture.get(), right, uvs, {255, 255, 255, 255});
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) picture->SetPixel(x, y, kRed);
        picture->Apply();
    }
};

TEST_P(RenderTest, APictureRepaintedWithinAFrameShowsEachDrawItsPixelsOfThatMoment) {
    GameObject::Create("Painter")->AddComponent<Repainter>();
    // The second frame begins with a picture the renderer already knows and that was repainted
    // twice since its first draw, so a stale copy would show here.
    for (int frame = 0; frame < 2; ++frame) {
        Draw();
        EXPECT_TRUE(Near(PixelAt(40, 50), kRed));
        EXPECT_TRUE(Near(PixelAt(160, 50), kGreen));
    }
}

TEST_P(RenderTest, ImageWithASpriteWithoutPictureDrawsItsPlainRectangle) {
    GameObject* canvas = OverlayCanvas();
    auto empty = std::make_shared<Sprite>();  // no texture: before, drawing it crashed
    struct Case {
        Image::Type type;
        Vector2 at;
    };
    for (const Case& c : {Case{Image::Type::Simple, {-60, 0}}, Case{Image::Type::Sliced, {0, 0}},
                          Case{Image::Type::Filled, {60, 0}}}) {
        auto* image = Box(canvas, "Image", c.at, {30, 30}, kGreen)->GetComponent<Image>();
        // One sprite without a texture is shared by all three images and by the sprite renderer
        // below. Each image type builds its shape in its own way, so each has to cope with the
        // missing picture.
        image->SetSprite(empty);
        image->SetType(c.type);
    }
    // At scale 20 it would fill the width of the screen if it drew anything; the gap at x 70
    // between two of the images shows that it does not.
    Shape("NoPicture", empty, {0, 0, 0}, 20, kRed);  // a sprite renderer draws nothing
    Draw();
    for (float x : {40.f, 100.f, 160.f}) EXPECT_TRUE(Near(PixelAt(x, 50), kGreen)) << x;
    EXPECT_TRUE(Near(PixelAt(70, 50), kBackground));
}

// The OpenGL renderer keeps small pictures in shared atlas pages; these cases run only there.
class AtlasTest : public RenderTest {};

// First overfills the pages with living pictures, then frees them and checks that new ones share a
// batch again. All 70 lie on the same spot with equal sorting, so the last one made, the green
// one, has to be on top; a picture that was lost or mixed up would let red through.
TEST_P(AtlasTest, PicturesBeyondWhatThePagesHoldStillDraw) {
    // 500-pixel pictures: far more than the pages hold while all are alive.
    std::vector<std::shared_ptr<Texture2D>> pictures;
    std::vector<GameObject*> shown;
    for (int i = 0; i < 70; ++i) {
        pictures.push_back(Solid(500, 500, i == 69 ? kGreen : kRed));
        // 500 pixels at 500 pixels a unit make one unit, and the scale of 4 turns that into 40
        // pixels on the screen.
        auto* s = Shape("P" + std::to_string(i), Sprite::Create(pictures.back(), Rect(0, 0, 500, 500), {0.5f, 0.5f}, 500),
                        {0, 0, 0}, 4, {255, 255, 255});
        shown.push_back(&s->gameObject());
    }
    Draw();
    EXPECT_TRUE(Near(PixelAt(100, 50), kGreen));  // the last is on top

    // Once they are gone, their places are taken by new pictures.
    for (GameObject* o : shown) GameObject::Destroy(o);
    // Destroying the objects is not enough while this list still holds the textures; both have to
    // go before the renderer can see the pictures as dead.
    pictures.clear();
    Frames(130);  // past the renderer's periodic letting go of dead pictures
    Shape("Blue", Sprite::Create(Solid(500, 500, kBlue), Rect(0, 0, 500, 500), {0.5f, 0.5f}, 500), {-5, 0, 0}, 4,
          {255, 255, 255});
    Shape("Red", Sprite::Create(Solid(8, 8, kRed), Rect(0, 0, 8, 8), {0.5f, 0.5f}, 8), {5, 0, 0}, 4, {255, 255, 255});
    Draw();
    EXPECT_TRUE(Near(PixelAt(50, 50), kBlue));
    EXPECT_TRUE(Near(PixelAt(150, 50), kRed));
    // A large and a small new picture in one batch: the place freed by the old ones is in use
    // again, and neither had to be drawn apart.
    EXPECT_EQ(Batches(backend->renderer()), 1);
}

// A suite of its own, because the batch count it checks belongs to the OpenGL renderer; the tests
// inherited through RenderTest still skip where there is none.
INSTANTIATE_TEST_SUITE_P(Offscreen, AtlasTest, testing::Values(Offscreen::Gl), OffscreenName);

// A canvas of upright pictures and plain boxes at fractional positions, drawn by each
// off-screen renderer: OpenGL must put them on the same pixels as the software copy.
std::vector<Color32> DrawUprightScene(Offscreen kind) {
    // Deriving from the fixture gives this plain function its engine and backend. The fixture is
    // abstract through TestBody, hence the empty override. Go is called directly, so the test
    // framework does not run SetUp or TearDown for this object.
    struct Run : testsupport::PresentationTest {
        explicit Run(Offscreen k) : PresentationTest(MakeRenderer(k, 160, 120)) {}
        void TestBody() override {}
        std::vector<Color32> Go() {
            GameObject* cam = GameObject::Create("Camera");
            cam->transform().SetPosition({0, 0, -10});
            cam->AddComponent<Camera>()->SetBackgroundColor(kBackground.ToColor());
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            for (int i = 0; i < 12; ++i) {
                // A different fraction for each box. For i = 3 it is 0.511, which gives a size of
                // 13.811 x 10.111 at x = -27.389: edges fall between pixels in many ways, where
                // two renderers could round differently.
                const float f = 0.1f + 0.137f * static_cast<float>(i);
                GameObject* box = DefaultControls::CreateImage(canvas, "Box" + std::to_string(i),
                                                               {13.3f + f, 9.6f + f}, (i % 2 ? kRed : kGreen).ToColor());
                box->GetComponent<RectTransform>()->SetAnchoredPosition({-60 + 10.7f * static_cast<float>(i) + f, -40 + f * 7});
                // Boxes 0, 3, 6 and 9 carry a sliced sprite, so stretched borders are compared as
                // well as plain rectangles.
                if (i % 3 == 0) {
                    auto* image = box->GetComponent<Image>();
                    image->SetSprite(Sprite::RoundedBox(4));
                    image->SetType(Image::Type::Sliced);
                }
            }
            GameObject* label = DefaultControls::CreateText(canvas, "Label", "Aa 12", 17.f, Color::White());
            label->GetComponent<RectTransform>()->SetAnchoredPosition({3.4f, 20.45f});
            Frames(1);
            std::vector<Color32> pixels;
            // Row by row from y = 0, the same for both renderers, so equal indices mean the same
            // pixel. A pixel that cannot be read gets the default colour, which keeps the list at
            // 160 * 120 = 19200 entries.
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 160; ++x)
                    pixels.push_back(backend->renderer().ReadPixel(x, y).value_or(Color32{}));
            return pixels;
        }
    };
    return Run(kind).Go();
}

TEST(OffscreenRenderers, UprightPicturesLandOnTheSamePixels) {
    // This has to come before the drawing: without OpenGL, MakeRenderer would fall back and the
    // test would compare the software picture with itself.
    if (!GpuSurfaceRenderer::Create(4, 4)) GTEST_SKIP() << "no OpenGL off the screen here";
    auto gl = DrawUprightScene(Offscreen::Gl);
    auto software = DrawUprightScene(Offscreen::Software);
    ASSERT_EQ(gl.size(), software.size());
    int worst = 0, off = 0;
    for (size_t i = 0; i < gl.size(); ++i) {
        // The largest difference among red, green and blue; alpha is left out. The bytes widen to
        // int before the subtraction, so a negative difference is kept until abs.
        int d = std::max({std::abs(gl[i].r - software[i].r), std::abs(gl[i].g - software[i].g),
                          std::abs(gl[i].b - software[i].b)});
        worst = std::max(worst, d);
        if (d > 6) ++off;
    }
    EXPECT_EQ(off, 0) << "pixels differing by more than 6; the worst by " << worst;
}

TEST(OffscreenRenderers, OpenGlForRunsThatDrawEveryFrameUnlessAsked) {
    if (!GpuSurfaceRenderer::Create(4, 4)) GTEST_SKIP() << "no OpenGL off the screen here";
    using Drawing = PresentationBackend::Drawing;
    // A null env means the variable is unset. The table pairs it with how often the run will draw:
    // "software" and "gl" win over the drawing mode, and with the variable unset the mode decides.
    // An unknown word gives the same result as none for a run that draws each frame.
    struct Case {
        const char* env;
        Drawing drawing;
        std::string_view kind;
    } cases[] = {
        {nullptr, Drawing::EveryFrame, "offscreen-gl"}, {nullptr, Drawing::FewFrames, "offscreen"},
        {"software", Drawing::EveryFrame, "offscreen"}, {"gl", Drawing::FewFrames, "offscreen-gl"},
        {"other", Drawing::EveryFrame, "offscreen-gl"},
    };
    for (const Case& c : cases) {
        if (c.env) {
            // The last argument replaces a value left by the case before. The environment belongs
            // to the whole process, so it must be set before the renderer is made.
            setenv("MARBLE_OFFSCREEN", c.env, 1);
        } else {
            unsetenv("MARBLE_OFFSCREEN");
        }
        EXPECT_EQ(PresentationBackend::MakeOffscreenRenderer(8, 8, c.drawing)->kind(), c.kind)
            << (c.env ? c.env : "(unset)") << " " << static_cast<int>(c.drawing);
    }
    // Keeps the last case's value from choosing the renderer of tests that run later in this
    // process.
    unsetenv("MARBLE_OFFSCREEN");
}

INSTANTIATE_TEST_SUITE_P(Offscreen, RenderTest, testing::Values(Offscreen::Gl, Offscreen::Software), OffscreenName);

// The same scene, stepped with the off-screen and with the null renderer, ends in the same
// state: layout, tweens and clicks never depend on drawing.
std::vector<float> RunScene(bool offscreen) {
    // The flag picks the fixture's off-screen or null renderer; everything in Go is the same for
    // both, so a difference in the returned numbers can only come from drawing.
    struct Run : testsupport::PresentationTest {
        explicit Run(bool off) : PresentationTest(320, 240, off) {}
        void TestBody() override {}
        std::vector<float> Go() {
            GameObject* canvas = DefaultControls::CreateCanvas("Canvas", {640, 480});
            GameObject* button = DefaultControls::CreateButton(canvas, "Go", "Go", {120, 40});
            GameObject* label = DefaultControls::CreateText(canvas, "Count", "0", 20);
            label->GetComponent<RectTransform>()->SetAnchoredPosition({0, 100});
            int clicks = 0;
            // The listener refers to clicks and label, which are locals of Go, so the button must
            // not be clicked after Go returns.
            button->GetComponent<Button>()->onClick.AddListener([&] {
                ++clicks;
                label->GetComponent<engine::Text>()->SetText(std::to_string(clicks));
            });
            Tween::AnchorPos(*button->GetComponent<RectTransform>(), {50, -60}, 0.5f).SetEase(Ease::OutBack);
            // The frames run before the clicks, so the driver has to find the button where the
            // tween has moved it.
            Frames(40);
            driver->Click("Canvas/Go");
            driver->Click("Canvas/Go");
            Vector3 corners[4];
            button->GetComponent<RectTransform>()->GetWorldCorners(corners);
            auto* text = label->GetComponent<engine::Text>();
            // The order matters to the caller, which reads the click count at index 4. The text's
            // line count and width are taken after the clicks, when the label shows the new
            // number.
            return {corners[0].x, corners[0].y, corners[2].x, corners[2].y, static_cast<float>(clicks),
                    static_cast<float>(text->lineCount()), text->preferredWidth()};
        }
    } run(offscreen);
    return run.Go();
}

// Generated art is painted on the first use of its pixels, once, whoever asks first; an edit
// made after that first use stays.
TEST(PaintedPictures, PaintedOnceOnTheFirstUseOfTheirPixels) {
    // The painter holds this counter through its own shared pointer, so the count stays valid for
    // as long as a texture can still call it.
    auto calls = std::make_shared<std::atomic<int>>(0);
    auto make = [&] {
        return Texture2D::CreatePainted(5, 3, "Painted", [calls](int x, int y) {
            ++*calls;
            return Color32{static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 70), 9, 255};
        });
    };
    struct Use {
        const char* name;
        // Each entry is a different way to touch the pixels for the first time. All of them return
        // the pixel at (4, 2), so one set of checks fits them all.
        std::function<Color32(Texture2D&)> first;  // the first access, then the pixel at (4, 2)
    };
    const std::string png = (std::filesystem::temp_directory_path() / "marble-painted-test.png").string();
    const Use uses[] = {
        {"GetPixel", [](Texture2D& t) { return t.GetPixel(4, 2); }},
        {"surface",
         [](Texture2D& t) {
             // Row 2 is found through the pitch, since rows may be padded, and column 4 starts 4 *
             // 4 = 16 bytes in. The four bytes are read in the order red, green, blue, alpha.
             const auto* px = static_cast<const uint8_t*>(t.surface()->pixels) + 2 * t.surface()->pitch + 16;
             return Color32{px[0], px[1], px[2], px[3]};
         }},
        {"SavePng",
         [&](Texture2D& t) {
             EXPECT_TRUE(t.SavePng(png));
             // Reads the file back, so the colours checked are the ones written and not those
             // still in the texture.
             auto back = Texture2D::FromSurface(IMG_Load(png.c_str()));
             return back ? back->GetPixel(4, 2) : Color32{};
         }},
        {"SetPixel elsewhere",
         [](Texture2D& t) {
             // Here a write comes first. The painting has to happen before it: done later, it
             // would overwrite the red with the painter's own colour for (0, 0), whose red is 0.
             t.SetPixel(0, 0, kRed);
             EXPECT_EQ(t.GetPixel(0, 0).r, 255);
             EXPECT_EQ(t.GetPixel(0, 0).g, 0);
             return t.GetPixel(4, 2);
         }},
    };
    for (const auto& use : uses) {
        *calls = 0;
        auto texture = make();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), 5);
        EXPECT_EQ(texture->height(), 3);
        // Creating the texture and asking for its size must not start the painter.
        EXPECT_EQ(*calls, 0) << use.name;
        const Color32 c = use.first(*texture);
        // 5 x 3 = 15 pixels, each painted once. The pixel at (4, 2) gets 4 * 40 = 160 and 2 * 70 =
        // 140.
        EXPECT_EQ(*calls, 15) << use.name;
        EXPECT_EQ(c.r, 160) << use.name;
        EXPECT_EQ(c.g, 140) << use.name;
        EXPECT_EQ(c.b, 9) << use.name;
        // The painter gave (1, 1) a red of 40 and a blue of 9, so 0 and 255 show that the edit
        // held and that reading it back did not paint again.
        texture->SetPixel(1, 1, kBlue);
        EXPECT_EQ(texture->GetPixel(1, 1).b, 255) << use.name;
        EXPECT_EQ(texture->GetPixel(1, 1).r, 0) << use.name;
        EXPECT_EQ(*calls, 15) << use.name;
    }
    std::filesystem::remove(png);

    *calls = 0;
    // Four threads ask for the same unpainted texture. One painting must serve them all, and none
    // may see a pixel before it is done: a second painting would raise the count above 15, and an
    // early read would miss the 80 and 70 at (2, 1).
    auto shared = make();
    std::vector<std::thread> readers;
    std::atomic<int> wrong{0};
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([&] {
            if (shared->GetPixel(2, 1).r != 80 || shared->GetPixel(2, 1).g != 70) ++wrong;
        });
    // The threads use wrong and shared by reference, so they have to finish before the counts are
    // read and these locals go away.
    for (auto& r : readers) r.join();
    EXPECT_EQ(*calls, 15);
    EXPECT_EQ(wrong, 0);
}

TEST(RendererIndependence, SameStateWithEveryRenderer) {
    auto offscreen = RunScene(true);
    auto null = RunScene(false);
    // Exact equality is intended: both runs do the same arithmetic, so even a last-digit
    // difference means that drawing touched the state.
    EXPECT_EQ(offscreen, null);
    // Guards against two runs that agree only because no click arrived in either.
    EXPECT_EQ(offscreen[4], 2);  // both clicks landed after the button moved
}

// Counts the times the scene walk reached it.
class DrawProbe : public Renderer2D {
public:
    // Draws nothing; it only records that the walk came by, which shows the frame loop's choice
    // even where there are no pixels to read.
    void Draw(RenderContext&, const Affine2&) override { ++draws; }
    int draws = 0;
};

// The frame loop draws a renderer with pixels every frame and skips the walk for the null one,
// but lays the canvases out with both; drawing on request reaches the null renderer too.
class FrameLoopDrawing : public testsupport::PresentationTest, public testing::WithParamInterface<bool> {
protected:
    // True asks for the renderer with pixels, false for the null one.
    FrameLoopDrawing() : PresentationTest(200, 100, GetParam()) {}
};

TEST_P(FrameLoopDrawing, DrawsOnlyWithPixelsAndLaysOutEveryFrame) {
    const bool offscreen = GetParam();
    GameObject::Create("Camera")->AddComponent<Camera>();
    auto* probe = GameObject::Create("Probe")->AddComponent<DrawProbe>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* row = DefaultControls::CreateImage(canvas, "Row", {200, 10}, Color::White());
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    // Without forced expansion the children keep their own widths and stand side by side, which
    // makes the distances below predictable.
    group->childForceExpandWidth = false;
    GameObject* first = DefaultControls::CreateImage(row, "First", {20, 10}, Color::White());
    DefaultControls::CreateImage(row, "Second", {30, 10}, Color::White());
    Frames(3);
    EXPECT_EQ(probe->draws, offscreen ? 3 : 0);

    // Added between frames, placed by the next frame's layout alone (no click, no driver).
    GameObject* late = DefaultControls::CreateImage(row, "Late", {20, 10}, Color::White());
    // Taken before any layout has seen the new child, so the later comparison proves that the next
    // frame moved it.
    const float before = late->transform().position().x;
    Frames(1);
    // From centre to centre: half of the first (10), the whole second (30) and half of the late
    // one (10) make 50.
    EXPECT_FLOAT_EQ(late->transform().position().x - first->transform().position().x, 10 + 30 + 10);
    EXPECT_NE(late->transform().position().x, before);

    Draw();
    // With pixels: three frames, one more frame and this request make 5. For the null renderer the
    // four frames add nothing and only the request counts.
    EXPECT_EQ(probe->draws, offscreen ? 5 : 1);
}

std::string RendererName(const testing::TestParamInfo<bool>& info) {
    return info.param ? "Offscreen" : "Null";
}
// Both variants run the same body, which takes its expected counts from the parameter.
INSTANTIATE_TEST_SUITE_P(Renderers, FrameLoopDrawing, testing::Values(true, false), RendererName);

}  // namespace
