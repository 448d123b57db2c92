// Pixels of known scenes on the off-screen renderer, the same state with every renderer, and
// what the frame loop draws with each.
#include <SDL_image.h>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/anim/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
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

// 200 x 100 pixels showing 20 x 10 world units: 10 pixels a unit, the origin at (100, 50).
class RenderTest : public testsupport::PresentationTest {
protected:
    RenderTest() {
        SortingLayers::Define({"Background", "Default", "Popup"});
        GameObject* cam = GameObject::Create("Camera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->SetBackgroundColor(kBackground.ToColor());
    }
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
    GameObject* Box(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, Color32 color) {
        GameObject* o = DefaultControls::CreateImage(parent, name, size, color.ToColor());
        o->GetComponent<RectTransform>()->SetAnchoredPosition(pos);
        return o;
    }
    Camera* camera = nullptr;
};

TEST_F(RenderTest, DiscAppearsWhereTheCameraPutsIt) {
    Shape("Ball", Sprite::Disc(), {2, 1, 0}, 2, kRed);  // a disc of radius 1 around (120, 60)
    Draw();
    EXPECT_TRUE(Near(PixelAt(120, 60), kRed));
    EXPECT_TRUE(Near(PixelAt(127, 60), kRed));  // inside the radius of 10 pixels
    EXPECT_TRUE(Near(PixelAt(120, 67), kRed));
    EXPECT_TRUE(Near(PixelAt(133, 60), kBackground));
    EXPECT_TRUE(Near(PixelAt(128, 68), kBackground));  // the corner of its square stays clear
    EXPECT_TRUE(Near(PixelAt(100, 50), kBackground));
}

TEST_F(RenderTest, RingLeavesItsMiddleOpen) {
    Shape("Hole", Sprite::Ring(0.3f), {0, 0, 0}, 4, kBlue);  // radius 20 px, band 6 px
    Draw();
    EXPECT_TRUE(Near(PixelAt(100, 50), kBackground));
    EXPECT_TRUE(Near(PixelAt(117, 50), kBlue));
    EXPECT_TRUE(Near(PixelAt(100, 33), kBlue));
}

TEST_F(RenderTest, SortingLayerThenOrderThenDepthDecideWhatIsOnTop) {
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
        GameObject::Destroy(&a->gameObject());
        GameObject::Destroy(&b->gameObject());
        Frames(1);
    }
}

TEST_F(RenderTest, LineIsDrawnWithItsWidthAndColour) {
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

TEST_F(RenderTest, PerPointWidthsAndColoursReplaceTheEndValuesAndKeepTheirPoints) {
    GameObject* o = GameObject::Create("Line");
    auto* line = o->AddComponent<LineRenderer>();
    line->SetPositions({{-8, 0, 0}, {0, 0, 0}, {8, 0, 0}});
    line->SetWidth(1, 1);
    line->SetColors(kGreen.ToColor(), kGreen.ToColor());
    line->SetPointWidths({0.4f, 2, 0.4f});
    line->SetPointColors({kRed.ToColor(), kBlue.ToColor(), kRed.ToColor()});
    Draw();
    // 2 units wide (20 pixels) and blue at the middle point; thin near the ends.
    EXPECT_TRUE(Near(PixelAt(100, 58), kBlue, 8));
    EXPECT_TRUE(Near(PixelAt(100, 42), kBlue, 8));
    EXPECT_TRUE(Near(PixelAt(26, 54), kBackground)) << "0.4 wide at its end";
    EXPECT_GT(PixelAt(25, 50)->r, 150) << "red towards the ends";

    // A list that does not fit the points gives the start and end values back.
    line->SetPointColors({kRed.ToColor()});
    EXPECT_EQ(line->ColorAt(1), kGreen.ToColor());
    EXPECT_FLOAT_EQ(line->WidthAt(1), 2);

    // Simplifying drops a point's width and colour with it.
    line->SetPointColors({kRed.ToColor(), kBlue.ToColor(), kRed.ToColor()});
    line->SetPointWidths({0.4f, 0.5f, 0.6f});
    line->Simplify(0.01f);
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->pointWidths(), (std::vector<float>{0.4f, 0.6f}));
    EXPECT_EQ(line->ColorAt(1), kRed.ToColor());
}

TEST_F(RenderTest, ButtonColourUnderItsRectAndItsDisabledLook) {
    GameObject* canvas = OverlayCanvas();
    GameObject* button = Box(canvas, "Button", {-40, 0}, {60, 40}, kGreen);
    button->AddComponent<Button>();
    Draw();
    // The canvas covers the 200 x 100 screen: the button spans x 30..90, y 30..70.
    EXPECT_TRUE(Near(PixelAt(60, 50), kGreen));
    EXPECT_TRUE(Near(PixelAt(32, 32), kGreen));
    EXPECT_TRUE(Near(PixelAt(95, 50), kBackground));

    button->GetComponent<Button>()->SetInteractable(false);
    Draw();
    // Disabled: tinted to 78 % and half transparent over the background.
    Color32 expected{static_cast<uint8_t>((0 * 0.78f + kBackground.r) / 2), static_cast<uint8_t>((200 * 0.78f + kBackground.g) / 2),
                     static_cast<uint8_t>((0 * 0.78f + kBackground.b) / 2)};
    EXPECT_TRUE(Near(PixelAt(60, 50), expected, 8)) << int(PixelAt(60, 50)->g);
}

TEST_F(RenderTest, LaterSiblingsAndHigherCanvasOrdersDrawOnTop) {
    GameObject* back = OverlayCanvas();
    back->GetComponent<Canvas>()->SetSortingOrder(5);
    Box(back, "Under", {0, 0}, {40, 40}, kRed);
    Box(back, "Over", {10, 0}, {40, 40}, kBlue);
    GameObject* front = OverlayCanvas();
    front->GetComponent<Canvas>()->SetSortingOrder(1);
    Box(front, "Low", {-10, 0}, {20, 20}, kGreen);
    Draw();
    EXPECT_TRUE(Near(PixelAt(110, 50), kBlue));
    EXPECT_TRUE(Near(PixelAt(85, 50), kRed));  // the green box of the lower canvas is hidden
}

TEST_F(RenderTest, CameraCanvasSortsWithTheWorldByLayer) {
    Shape("Ball", Sprite::Square(), {0, 0, 0}, 4, kRed);
    GameObject* popup = GameObject::Create("Popup");
    auto* canvas = popup->AddComponent<Canvas>();
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(5);
    canvas->SetSortingLayerName("Popup");
    Box(popup, "Panel", {0, 0}, {20, 20}, kBlue);
    Draw();
    EXPECT_TRUE(Near(PixelAt(100, 50), kBlue));
    canvas->SetSortingLayerName("Background");
    Draw();
    EXPECT_TRUE(Near(PixelAt(100, 50), kRed));
}

TEST_F(RenderTest, MaskClipsChildrenAndGroupAlphaFades) {
    GameObject* canvas = OverlayCanvas();
    GameObject* window = Box(canvas, "Window", {0, 0}, {40, 40}, kBlue);
    window->AddComponent<Mask>()->showMaskGraphic = false;
    Box(window, "Wide", {0, 0}, {160, 20}, kRed);
    Draw();
    EXPECT_TRUE(Near(PixelAt(100, 50), kRed));
    EXPECT_TRUE(Near(PixelAt(130, 50), kBackground));  // cut at the mask's edge (x 80..120)
    EXPECT_TRUE(Near(PixelAt(100, 65), kBackground));  // the mask's own graphic is hidden

    canvas->AddComponent<CanvasGroup>()->SetAlpha(0);
    Draw();
    EXPECT_TRUE(Near(PixelAt(100, 50), kBackground));
}

TEST_F(RenderTest, FilledImagesShowTheirFillAmount) {
    GameObject* canvas = OverlayCanvas();
    auto* bar = Box(canvas, "Bar", {0, 0}, {100, 40}, kGreen)->GetComponent<Image>();  // x 50..150, y 30..70
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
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

TEST_F(RenderTest, TextIsDrawnInsideItsRect) {
    GameObject* canvas = OverlayCanvas();
    GameObject* label = DefaultControls::CreateText(canvas, "Label", "MMMM", 30, Color::White());
    label->GetComponent<RectTransform>()->SetSizeDelta({200, 40});
    Draw();
    int lit = 0;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 100; ++y)
            if (auto p = PixelAt(static_cast<float>(x), static_cast<float>(y)); p && p->r > 200) {
                ++lit;
                EXPECT_GT(x, 40);  // centred: four letters of 30 px are about 100 px wide
                EXPECT_LT(x, 160);
                EXPECT_GT(y, 25);
                EXPECT_LT(y, 75);
            }
    EXPECT_GT(lit, 200);
}

TEST_F(RenderTest, ScreenshotIsAPngOfTheFrame) {
    Shape("Ball", Sprite::Disc(), {-5, 0, 0}, 3, kRed);
    Frames(1);
    std::string path = data.str() + "/shots/frame.png";
    ASSERT_TRUE(backend->SaveScreenshot(path));
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 200);
    EXPECT_EQ(png->h, 100);
    auto texture = Texture2D::FromSurface(png);
    ASSERT_NE(texture, nullptr);
    Color32 centre = texture->GetPixel(50, 49);  // world (-5, 0) in image rows
    EXPECT_TRUE(Near(centre, kRed));
    EXPECT_TRUE(Near(texture->GetPixel(150, 50), kBackground));
}

// The same scene, stepped with the off-screen and with the null renderer, ends in the same
// state: layout, tweens and clicks never depend on drawing.
std::vector<float> RunScene(bool offscreen) {
    struct Run : testsupport::PresentationTest {
        explicit Run(bool off) : PresentationTest(320, 240, off) {}
        void TestBody() override {}
        std::vector<float> Go() {
            GameObject* canvas = DefaultControls::CreateCanvas("Canvas", {640, 480});
            GameObject* button = DefaultControls::CreateButton(canvas, "Go", "Go", {120, 40});
            GameObject* label = DefaultControls::CreateText(canvas, "Count", "0", 20);
            label->GetComponent<RectTransform>()->SetAnchoredPosition({0, 100});
            int clicks = 0;
            button->GetComponent<Button>()->onClick.AddListener([&] {
                ++clicks;
                label->GetComponent<engine::Text>()->SetText(std::to_string(clicks));
            });
            Tween::AnchorPos(*button->GetComponent<RectTransform>(), {50, -60}, 0.5f).SetEase(Ease::OutBack);
            Frames(40);
            driver->Click("Canvas/Go");
            driver->Click("Canvas/Go");
            Vector3 corners[4];
            button->GetComponent<RectTransform>()->GetWorldCorners(corners);
            auto* text = label->GetComponent<engine::Text>();
            return {corners[0].x, corners[0].y, corners[2].x, corners[2].y, static_cast<float>(clicks),
                    static_cast<float>(text->lineCount()), text->preferredWidth()};
        }
    } run(offscreen);
    return run.Go();
}

TEST(RendererIndependence, SameStateWithEveryRenderer) {
    auto offscreen = RunScene(true);
    auto null = RunScene(false);
    EXPECT_EQ(offscreen, null);
    EXPECT_EQ(offscreen[4], 2);  // both clicks landed after the button moved
}

// Counts the times the scene walk reached it.
class DrawProbe : public Renderer2D {
public:
    void Draw(RenderContext&, const Affine2&) override { ++draws; }
    int draws = 0;
};

// The frame loop draws a renderer with pixels every frame and skips the walk for the null one,
// but lays the canvases out with both; drawing on request reaches the null renderer too.
class FrameLoopDrawing : public testsupport::PresentationTest, public testing::WithParamInterface<bool> {
protected:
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
    group->childForceExpandWidth = false;
    GameObject* first = DefaultControls::CreateImage(row, "First", {20, 10}, Color::White());
    DefaultControls::CreateImage(row, "Second", {30, 10}, Color::White());
    Frames(3);
    EXPECT_EQ(probe->draws, offscreen ? 3 : 0);

    // Added between frames, placed by the next frame's layout alone (no click, no driver).
    GameObject* late = DefaultControls::CreateImage(row, "Late", {20, 10}, Color::White());
    const float before = late->transform().position().x;
    Frames(1);
    EXPECT_FLOAT_EQ(late->transform().position().x - first->transform().position().x, 10 + 30 + 10);
    EXPECT_NE(late->transform().position().x, before);

    Draw();
    EXPECT_EQ(probe->draws, offscreen ? 5 : 1);
}

std::string RendererName(const testing::TestParamInfo<bool>& info) {
    return info.param ? "Offscreen" : "Null";
}
INSTANTIATE_TEST_SUITE_P(Renderers, FrameLoopDrawing, testing::Values(true, false), RendererName);

}  // namespace
