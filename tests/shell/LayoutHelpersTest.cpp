/*
 * Checks small layout components by building objects in code and reading back the sizes, offsets,
 * colours, scales and sorting they end up with. The fixture supplies a canvas and a tagged main
 * camera, whose aspect ratio the screen-shape tests change row by row. Some helpers act when their
 * object becomes active, so their tests fill in the fields first and activate afterwards. Others
 * need a frame or a direct call before the result can be read. Most rows build their own object
 * and destroy it, so nothing carries over into the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/KLocalization.h"
#include "shell/ui/AspectRatioAdjuster.h"
#include "shell/ui/CanvasLayer.h"
#include "shell/ui/CanvasScalerHelper.h"
#include "shell/ui/CanvasSortOverride.h"
#include "shell/ui/ChangeLayerOrder.h"
#include "shell/ui/DisableCanvas.h"
#include "shell/ui/KCustomGridLayoutSorter.h"
#include "shell/ui/KCustomImageFill.h"
#include "shell/ui/KFreeTextResizer.h"
#include "shell/ui/KTextGradient.h"
#include "shell/ui/MapButtonHandler.h"
#include "support/PresentationFixture.h"

using engine::GameObject;
using engine::Vector2;

namespace {

class LayoutHelpersTest : public testsupport::PresentationTest {
protected:
    // The camera carries the MainCamera tag, and its aspect stands in for the screen's shape, so a
    // test can try many shapes without resizing the 540 by 960 surface.
    LayoutHelpersTest() : PresentationTest(540, 960, false) {
        canvas = engine::DefaultControls::CreateCanvas("Canvas");
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
    }
    ~LayoutHelpersTest() override { KLocalization::ResetForTests(); }

    // The rect transform is added explicitly, and the parent comes first so that the size is set
    // on a panel already in its place.
    GameObject* Panel(const std::string& name, GameObject* parent, Vector2 size) {
        GameObject* o = GameObject::Create(name, parent);
        o->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
        return o;
    }

    GameObject* canvas = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(LayoutHelpersTest, AnOddGridCentresItsShorterRow) {
    for (int items : {5, 4, 3}) {
        SCOPED_TRACE(items);
        GameObject* gridObject = Panel("Grid", canvas, {400, 200});
        auto* grid = gridObject->AddComponent<engine::GridLayoutGroup>();
        grid->cellSize = {60, 60};
        grid->spacing = {10, 8};
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
        grid->constraintCount = 3;
        for (int i = 0; i < items; ++i) Panel("Item" + std::to_string(i), gridObject, {60, 60});
        auto* sorter = gridObject->AddComponent<KCustomGridLayoutSorter>();
        Frames(1);  // the grid places the items as authored
        // The sort is called by hand after the grid has placed its items, since it starts from
        // those positions. The frames that follow show that the result lasts and isn't undone by a
        // later layout pass.
        sorter->CustomGridSort();
        Frames(2);
        if (items % 2 == 0) {
            EXPECT_TRUE(grid->enabled());
            EXPECT_EQ(grid->constraintCount, 3) << "the authored rows stay";
        } else {
            // With an odd count the grid is switched off; left on, it would lay the items out
            // again and undo the shifted row.
            EXPECT_FALSE(grid->enabled());
            EXPECT_EQ(grid->constraintCount, 2);
            // Two rows, column-wise in the grid's order: the shorter row sits half a step right.
            auto x = [&](int i) {
                return gridObject->GetChild(i)->GetComponent<engine::RectTransform>()->anchoredPosition().x;
            };
            // The first row takes the larger half: 5 items give 5 - 2 = 3, so items 3 and 4 are
            // compared with items 0 and 1. The shift is 60 / 2 + 10 / 2 = 35.
            int firstRow = items - items / 2;
            for (int i = firstRow; i < items; ++i)
                EXPECT_FLOAT_EQ(x(i) - x(i - firstRow), 35) << "item " << i << ": half a cell plus half a spacing";
        }
        GameObject::Destroy(gridObject);
        // Destruction is given a frame to finish before the next round builds another grid under
        // the same canvas.
        Frames(1);
    }
}

TEST_F(LayoutHelpersTest, TheImageFillTrimsFromTheRightOfItsParent) {
    GameObject* parent = Panel("Bar", canvas, {200, 30});
    GameObject* fill = Panel("Fill", parent, {0, 0});
    auto* rect = fill->GetComponent<engine::RectTransform>();
    rect->Stretch();
    auto* trim = fill->AddComponent<KCustomImageFill>();
    // The vertical offset of 4 is there to be preserved: the fill may change only the x part.
    rect->SetOffsetMax({0, 4});
    struct Case {
        float value, offset;
    };
    // The right edge moves in by the unfilled share of the parent's width of 200: at 0.25 that is
    // 0.75 x 200 = 150, hence -150. A full bar has no offset, and an empty one is trimmed by the
    // whole width.
    for (Case c : {Case{0.25f, -150}, Case{1, 0}, Case{0, -200}}) {
        trim->fillAmmount(c.value);
        EXPECT_FLOAT_EQ(rect->offsetMax().x, c.offset) << c.value;
        EXPECT_FLOAT_EQ(rect->offsetMax().y, 4) << "the vertical offset stays";
    }
    // Without a parent there is no width to take a share of, so the call must leave the rectangle
    // alone.
    GameObject* orphan = GameObject::Create("Orphan");
    auto* orphanRect = orphan->AddComponent<engine::RectTransform>();
    Vector2 was = orphanRect->offsetMax();
    orphan->AddComponent<KCustomImageFill>()->fillAmmount(0.5f);
    EXPECT_EQ(orphanRect->offsetMax(), was) << "no parent, nothing";
}

TEST_F(LayoutHelpersTest, TheTextBoxWidensByLanguage) {
    struct Case {
        const char* language;
        float width;
    };
    // 210 is seven times the charWidth of 30, one more than the six characters of the text; 140 is
    // two thirds of that and 126 six tenths. The text has twice as many bytes as characters, so a
    // count of bytes would give other widths.
    for (Case c : {Case{"EN", 140}, Case{"JA", 210}, Case{"RU", 126}, Case{"CS", 210}, Case{"DE", 140}}) {
        SCOPED_TRACE(c.language);
        KLocalization::SetTexts(c.language, {});
        // The box starts 50 wide, a width that no row expects, so a resizer that did nothing would
        // fail in every language. The height of 40 must stay.
        GameObject* box = Panel("Box", canvas, {50, 40});
        GameObject* label = Panel("Label", box, {50, 40});
        auto* text = label->AddComponent<engine::Text>();
        text->SetText("Привет");  // six characters, twelve bytes
        auto* resizer = box->AddComponent<KFreeTextResizer>();
        resizer->resizableImage = box->GetComponent<engine::RectTransform>()->handle<engine::RectTransform>();
        resizer->referenceText = text->handle<engine::Text>();
        resizer->charWidth = 30;
        Frames(2);
        EXPECT_FLOAT_EQ(box->GetComponent<engine::RectTransform>()->rect().width, c.width);
        EXPECT_FLOAT_EQ(box->GetComponent<engine::RectTransform>()->rect().height, 40);
        GameObject::Destroy(box);
        Frames(1);
    }
}

// Builds a vertex from a position and a colour, white unless given; the remaining part is left at
// its default because the gradient checks don't read it.
engine::UIVertex At(float x, float y, engine::Color32 c = {255, 255, 255, 255}) {
    return {{x, y}, c, {}};
}

TEST_F(LayoutHelpersTest, TheTextGradientBlendsAlongItsAxis) {
    auto* gradient = canvas->AddComponent<KTextGradient>();
    EXPECT_EQ(gradient->GradientType(), KTextGradient::Type::Horizontal);
    EXPECT_EQ(gradient->BlendMode(), KTextGradient::Blend::Multiply);
    ColorGradient halfGrey;
    // Black at 0 and (0.5, 0.25, 1) at 1: three different end values, so swapped colour channels
    // would show.
    halfGrey.keys = {{0, {0, 0, 0, 1}}, {1, {0.5f, 0.25f, 1, 1}}};
    gradient->EffectGradient(halfGrey);
    struct Case {
        KTextGradient::Blend blend;
        engine::Color32 vertex;
        engine::Color32 left, right;
    };
    // Add stops at 255, so white stays white. On green 10 it gives 10 + 64 = 74, where 64 is 0.25
    // x 255 = 63.75 rounded. Multiply takes green 128 to 128 x 0.25 = 32, and Override ignores the
    // vertex colour, its alpha included.
    const Case cases[] = {
        // Over white, multiply shows the gradient itself; 0.5 x 255 = 127.5 goes to the even 128.
        {KTextGradient::Blend::Multiply, {255, 255, 255, 255}, {0, 0, 0, 255}, {128, 64, 255, 255}},
        {KTextGradient::Blend::Add, {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}},
        {KTextGradient::Blend::Add, {0, 10, 0, 0}, {0, 10, 0, 255}, {128, 74, 255, 255}},
        {KTextGradient::Blend::Override, {10, 20, 30, 40}, {0, 0, 0, 255}, {128, 64, 255, 255}},
        {KTextGradient::Blend::Multiply, {255, 128, 0, 255}, {0, 0, 0, 255}, {128, 32, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.blend));
        gradient->BlendMode(c.blend);
        // The quad starts at x = -20, so the blend has to run from the smallest to the largest x
        // of the mesh and not from zero. The two corners at y = 9 must match those at y = 0, as
        // height plays no part here.
        std::vector<engine::UIVertex> quad{At(-20, 0, c.vertex), At(40, 0, c.vertex), At(40, 9, c.vertex),
                                           At(-20, 9, c.vertex)};
        gradient->ModifyMesh(quad);
        EXPECT_EQ(quad[0].color, c.left);
        EXPECT_EQ(quad[3].color, c.left);
        EXPECT_EQ(quad[1].color, c.right);
        EXPECT_EQ(quad[2].color, c.right);
    }
    // Vertical, with an offset: t runs from -0.5 to 0.5 bottom to top.
    gradient->GradientType(KTextGradient::Type::Vertical);
    gradient->BlendMode(KTextGradient::Blend::Override);
    gradient->Offset(0.5f);
    // Heights 0, 10 and 20 give 0, 0.5 and 1, and the offset moves them to -0.5, 0 and 0.5. The
    // negative one is held at the start colour; the last is half of (0.5, 0.25, 1), which rounds
    // to 64, 32, 128.
    std::vector<engine::UIVertex> column{At(0, 0), At(0, 10), At(0, 20)};
    gradient->ModifyMesh(column);
    EXPECT_EQ(column[0].color, (engine::Color32{0, 0, 0, 255}));
    EXPECT_EQ(column[1].color, (engine::Color32{0, 0, 0, 255}));
    EXPECT_EQ(column[2].color, (engine::Color32{64, 32, 128, 255})) << "t = 0.5";
    // One shared coordinate: every vertex takes the start colour.
    gradient->Offset(0);
    // Both vertices lie at y = 5, so the range along the axis is zero and can't be divided by.
    std::vector<engine::UIVertex> flat{At(3, 5), At(8, 5)};
    gradient->ModifyMesh(flat);
    EXPECT_EQ(flat[0].color, (engine::Color32{0, 0, 0, 255}));
    EXPECT_EQ(flat[1].color, flat[0].color);
    // Halves round to the even neighbour.
    float half = 126.5f / 255.f;
    // The rounding check means something only if the float product is exactly 126.5, so that is
    // asserted first. Rounding halves upwards would give 127 instead of 126.
    ASSERT_EQ(half * 255.f, 126.5f);
    gradient->EffectGradient({{{0, {half, half, half, 1}}}});
    std::vector<engine::UIVertex> even{At(0, 0)};
    gradient->ModifyMesh(even);
    EXPECT_EQ(even[0].color.r, 126);
    // Inactive: untouched.
    gradient->SetEnabled(false);
    std::vector<engine::UIVertex> off{At(0, 0, {1, 2, 3, 4})};
    gradient->ModifyMesh(off);
    EXPECT_EQ(off[0].color, (engine::Color32{1, 2, 3, 4}));
}

TEST_F(LayoutHelpersTest, TheScreenShapeAdapterScalesTabletsAndLongScreens) {
    struct Case {
        float aspect;
        float scale;
    };
    // The rows stand close to both sides of each limit, for portrait and landscape alike: 0.75 and
    // 1.34 are scaled as tablets while 0.74 and 1.35 are not, and 0.45 and 2.2 count as long while
    // 0.46 and 2.19 do not.
    const Case cases[] = {{0.75f, 0.8f}, {1.34f, 0.8f}, {1.f, 0.8f}, {0.74f, 1},   {1.35f, 1},  {0.45f, 0.6f},
                          {2.21f, 0.6f}, {0.46f, 1},    {2.19f, 1},  {2.2f, 0.6f}, {0.5625f, 1}};
    for (Case c : cases) {
        SCOPED_TRACE(c.aspect);
        camera->SetAspect(c.aspect);
        GameObject* o = GameObject::Create("Adjusted");
        // The object stays inactive until its fields and its scale are set, because the adjustment
        // happens on activation and would otherwise use the defaults.
        o->SetActive(false);
        auto* adjuster = o->AddComponent<AspectRatioAdjuster>();
        adjuster->scaleRatio43OrLower = 0.8f;
        adjuster->scaleRatio2210OrHigher = 0.6f;
        o->transform().SetLocalScale({2, 2, 2});
        o->SetActive(true);
        // The starting scale of 2 shows that the factor multiplies the existing scale and doesn't
        // replace it: 2 x 0.8 = 1.6 on a tablet.
        EXPECT_FLOAT_EQ(o->transform().localScale().x, 2 * c.scale);
        GameObject::Destroy(o);
    }
    EXPECT_EQ(AspectRatioAdjuster().scaleRatio43OrLower, 0.9f);
    EXPECT_EQ(AspectRatioAdjuster().scaleRatio2210OrHigher, 0.9f);
}

TEST_F(LayoutHelpersTest, ThePortraitScalerMatchesHeightFromNineBySixteen) {
    struct Case {
        float aspect;
        float match;
    };
    // The switch lies between 0.554 and 0.555, a little under the helper's reference of 0.56, so
    // screens slightly narrower than the reference still match the height. There is no blend
    // between the two: the match is either 0 or 1.
    for (Case c : {Case{0.5625f, 1}, Case{0.4615f, 0}, Case{0.554f, 0}, Case{0.555f, 1}, Case{0.556f, 1}, Case{0.75f, 1}}) {
        SCOPED_TRACE(c.aspect);
        camera->SetAspect(c.aspect);
        GameObject* o = GameObject::Create("Scaled");
        o->SetActive(false);
        auto* scaler = o->AddComponent<engine::CanvasScaler>();
        // The scaler starts with a landscape resolution and a match of 0.5, neither of which is
        // expected afterwards, so both must have been overwritten on activation.
        scaler->referenceResolution = {1920, 1080};
        scaler->matchWidthOrHeight = 0.5f;
        auto* helper = o->AddComponent<CanvasScalerHelper>();
        o->SetActive(true);
        EXPECT_EQ(scaler->referenceResolution, (Vector2{1080, 1920}));
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match);
        EXPECT_FLOAT_EQ(helper->_referenceAspectPortrait, 0.56f);
        GameObject::Destroy(o);
    }
}

TEST_F(LayoutHelpersTest, SortingHelpersPlaceCanvasesAndSprites) {
    struct Case {
        const char* layer;
        const char* applied;
    };
    for (Case c : {Case{"", "Default"}, Case{"Popup", "Popup"}}) {
        GameObject* o = GameObject::Create("Layered", canvas);
        o->SetActive(false);
        auto* own = o->AddComponent<engine::Canvas>();
        // The canvas starts on a third layer, so the row with an empty name shows that "Default"
        // is really applied and not just left over.
        own->SetSortingLayerName("Other");
        o->AddComponent<CanvasLayer>()->layer = c.layer;
        o->SetActive(true);
        EXPECT_EQ(own->sortingLayerName(), c.applied);
        // After activation SetLayer takes effect at once, without waiting for a frame.
        o->GetComponent<CanvasLayer>()->SetLayer("UI");
        EXPECT_EQ(own->sortingLayerName(), "UI");
    }

    GameObject* overriding = GameObject::Create("Overriding", canvas);
    auto* nested = overriding->AddComponent<engine::Canvas>();
    auto* sort = overriding->AddComponent<CanvasSortOverride>();
    sort->layerName = "Popup";
    sort->sortOrder = 7;
    // Here the fields are filled on an object that is already active, and the component passes
    // them on to its canvas during the next frame.
    Frames(1);
    EXPECT_TRUE(nested->overrideSorting());
    EXPECT_EQ(nested->sortingOrder(), 7);
    EXPECT_EQ(nested->sortingLayerName(), "Popup");

    GameObject* holder = GameObject::Create("Holder", canvas);
    GameObject::Create("Child", holder)->AddComponent<engine::Canvas>();
    // DisableCanvas works on the canvas of a child, as the holder has none itself, and does so as
    // soon as it is added.
    holder->AddComponent<DisableCanvas>();
    EXPECT_EQ(holder->GetChild(0)->GetComponent<engine::Canvas>()->sortingLayerName(), "Popup");

    GameObject* sprites = GameObject::Create("Sprites");
    auto* top = sprites->AddComponent<engine::SpriteRenderer>();
    auto* below = GameObject::Create("Below", sprites)->AddComponent<engine::SpriteRenderer>();
    GameObject* hidden = GameObject::Create("Hidden", sprites);
    auto* off = hidden->AddComponent<engine::SpriteRenderer>();
    hidden->SetActive(false);
    below->SetSortingOrder(3);
    auto* order = sprites->AddComponent<ChangeLayerOrder>();
    order->amount = 2;
    // The amount is added to what each renderer has: the top one goes from 0 to 2 and the one
    // below from 3 to 5. A second call isn't tried here, and adding again would move them further.
    order->OnValidate();
    EXPECT_EQ(top->sortingOrder(), 2);
    EXPECT_EQ(below->sortingOrder(), 5);
    EXPECT_EQ(off->sortingOrder(), 0) << "inactive descendants keep theirs";
}

TEST_F(LayoutHelpersTest, AMapButtonMovesUnderItsRootKeepingItsPlace) {
    GameObject* root = GameObject::Create("Root");
    root->transform().SetPosition({5, 5, 0});
    // An earlier child makes the order visible: the button must come in front of it, at index 0,
    // rather than being appended.
    GameObject::Create("Existing", root);
    GameObject* button = GameObject::Create("Button");
    button->transform().SetPosition({1, 2, 0});
    button->AddComponent<MapButtonHandler>()->Initialize(root);
    EXPECT_EQ(button->parent(), root);
    EXPECT_EQ(root->GetChild(0), button);
    // The root stands at (5, 5), so keeping the world position of (1, 2) means a local one of (-4,
    // -3); a move that kept the local position would end at (6, 7).
    EXPECT_FLOAT_EQ(button->transform().position().x, 1);
    EXPECT_FLOAT_EQ(button->transform().position().y, 2);
}

}  // namespace
