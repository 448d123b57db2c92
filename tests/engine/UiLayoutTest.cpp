// Rect transforms, canvas scaling, layout groups and text layout.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Color32.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class UiLayoutTest : public testsupport::EngineTest {
protected:
    // Inside the fixture this method hides the type of the same name. Tests therefore write
    // engine::Canvas as a template argument, while Canvas::ForceUpdateCanvases still finds the
    // type, as a name before :: is not looked up among functions.
    GameObject* Canvas(Vector2 reference = {540, 960}) { return DefaultControls::CreateCanvas("Canvas", reference); }
    // The size delta equals the size only while the two anchors coincide. A test that spreads the
    // anchors has to set it again, as with the bar below.
    RectTransform* Element(GameObject* parent, const std::string& name, Vector2 size) {
        GameObject* o = GameObject::Create(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        return rt;
    }
    // Screen rectangle of an element of an overlay canvas.
    static Rect OnScreen(const RectTransform* rt) {
        // Layout is brought up to date first, since the corners would otherwise reflect the state
        // before the latest changes of size, anchors or children.
        Canvas::ForceUpdateCanvases();
        Vector3 c[4];
        rt->GetWorldCorners(c);
        // Corner 0 is the bottom left and corner 2 the top right, with y going up. On an overlay
        // canvas these are screen pixels.
        return Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
    }
};

void ExpectRect(Rect r, Rect e, float tol = 0.01f) {
    EXPECT_NEAR(r.x, e.x, tol);
    EXPECT_NEAR(r.y, e.y, tol);
    EXPECT_NEAR(r.width, e.width, tol);
    EXPECT_NEAR(r.height, e.height, tol);
}

TEST_F(UiLayoutTest, AnchorsAndPivotPlaceAnElementOnTwoScreens) {
    GameObject* canvas = Canvas();
    // Top-right corner, 10 units in, 100 x 50.
    auto* badge = Element(canvas, "Badge", {100, 50});
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetPivot({1, 1});
    badge->SetAnchoredPosition({-10, -10});
    // A bar stretched across the bottom with 20 units of margin, 60 high.
    auto* bar = Element(canvas, "Bar", {0, 60});
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetPivot({0.5f, 0});
    // With stretched anchors the size delta is added to the anchored span: 540 - 40 = 500 wide,
    // which the centred pivot splits into 20 on either side.
    bar->SetSizeDelta({-40, 60});
    bar->SetAnchoredPosition({0, 0});

    struct Case {
        int w, h;
        float scale;
    };
    // The scaler matches width and height halfway: 1 on the reference, 2 on twice its size,
    // and the geometric mean (sqrt 2) when only the width doubles.
    const Case cases[] = {{540, 960, 1}, {1080, 1920, 2}, {1080, 960, 1.41421356f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        Screen::SetSize(c.w, c.h);
        float s = c.scale;
        // The offset and the size both scale with the canvas. At 1080 x 1920 the scale is 2, so
        // the badge spans x 860 to 1060 and y 1800 to 1900.
        ExpectRect(OnScreen(badge), Rect::MinMax(c.w - 110 * s, c.h - 60 * s, c.w - 10 * s, c.h - 10 * s), 0.05f);
        ExpectRect(OnScreen(bar), Rect::MinMax(20 * s, 0, c.w - 20 * s, 60 * s), 0.05f);
        EXPECT_NEAR(canvas->GetComponent<engine::Canvas>()->scaleFactor(), s, 1e-4);
    }
}

TEST_F(UiLayoutTest, AnElementPlacedUnderAnInactiveCanvasKeepsItsPlaceWhenItWakes) {
    Screen::SetSize(540, 960);
    GameObject* canvas = Canvas();
    // The element is created and placed while the canvas is asleep, so waking it must not
    // recompute the anchored position from where the element happened to be.
    canvas->SetActive(false);
    auto* badge = Element(canvas, "Badge", {100, 50});
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetPivot({1, 1});
    badge->SetAnchoredPosition({-10, -10});
    canvas->SetActive(true);
    Frames(1);
    EXPECT_EQ(badge->anchoredPosition(), Vector2(-10, -10));
    // The screen equals the reference, so the scale is 1: 540 - 110 = 430 and 540 - 10 = 530
    // across, 960 - 60 = 900 and 960 - 10 = 950 up.
    ExpectRect(OnScreen(badge), Rect::MinMax(430, 900, 530, 950), 0.05f);
}

TEST_F(UiLayoutTest, OffsetsAndSizeDeltaAgree) {
    GameObject* canvas = Canvas();
    Screen::SetSize(540, 960);
    auto* panel = Element(canvas, "Panel", {0, 0});
    panel->Stretch();
    panel->SetOffsetMin({10, 20});
    panel->SetOffsetMax({-30, -40});
    // The size delta is the maximum offset less the minimum one: -30 - 10 = -40 and -40 - 20 =
    // -60.
    EXPECT_EQ(panel->sizeDelta(), Vector2(-40, -60));
    ExpectRect(OnScreen(panel), Rect::MinMax(10, 20, 510, 920));
    // Asks for a final width whatever the anchors are. On this stretched panel the size delta has
    // to make up the difference to the parent's 540.
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(panel->rect().width, 100, 1e-4);
}

TEST_F(UiLayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    GameObject* canvas = Canvas();
    Screen::SetSize(540, 960);
    auto* box = Element(canvas, "Box", {50, 50});
    // The canvas is laid out for 540 x 960 first, so the screen position set next is measured
    // against its real centre, 270, 480.
    Canvas::ForceUpdateCanvases();
    box->transform().SetPosition({300, 500, 0});  // screen pixels: 30 right of and 20 above the centre
    EXPECT_NEAR(box->anchoredPosition().x, 30, 1e-3);
    EXPECT_NEAR(box->anchoredPosition().y, 20, 1e-3);
    // A new screen size keeps the anchored position, not the pixels.
    Screen::SetSize(1080, 1920);
    // The scale is now 2 and the centre 540, 960. The offset of 30, 20 becomes 60, 40 pixels, and
    // half of the 50 unit box is 50 pixels.
    ExpectRect(OnScreen(box), Rect::MinMax(540 + 60 - 50, 960 + 40 - 50, 540 + 60 + 50, 960 + 40 + 50), 0.05f);
}

TEST_F(UiLayoutTest, VerticalGroupStacksChildrenWithPaddingAndSpacing) {
    Screen::SetSize(540, 960);
    GameObject* canvas = Canvas();
    auto* list = Element(canvas, "List", {200, 400});
    auto* group = list->gameObject().AddComponent<VerticalLayoutGroup>();
    // Left, right, top, bottom: the expected rectangles below are 10 in from each side and 5 down
    // from the top.
    group->padding = {10, 10, 5, 5};
    group->spacing = 4;
    // The group sets the widths, so the children's own 50 gives way to 200 - 20 = 180, while their
    // heights stay as made.
    group->childControlWidth = true;
    group->childControlHeight = false;
    group->childForceExpandHeight = false;
    auto* a = Element(&list->gameObject(), "A", {50, 30});
    auto* b = Element(&list->gameObject(), "B", {50, 60});
    auto* hidden = Element(&list->gameObject(), "Hidden", {50, 500});
    // An inactive child takes neither room nor spacing; counted, its 500 would push C far down.
    hidden->gameObject().SetActive(false);
    auto* c = Element(&list->gameObject(), "C", {50, 20});
    // The list spans x 170..370, y 280..680 on screen; children go down from its top.
    ExpectRect(OnScreen(a), Rect::MinMax(180, 680 - 5 - 30, 360, 675));
    // B starts below the padding, A and one gap: 5 + 30 + 4 = 39. C starts at 39 + 60 + 4 = 103.
    ExpectRect(OnScreen(b), Rect::MinMax(180, 680 - 39 - 60, 360, 680 - 39));
    ExpectRect(OnScreen(c), Rect::MinMax(180, 680 - 103 - 20, 360, 680 - 103));
    EXPECT_NEAR(group->preferredHeight(), 5 + 30 + 4 + 60 + 4 + 20 + 5, 1e-4);

    auto* fitter = list->gameObject().AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Canvas::ForceUpdateCanvases();
    // The fitter takes over the group's preferred height, 128, in place of the 400 the list was
    // made with.
    EXPECT_NEAR(list->rect().height, 128, 1e-4);
}

TEST_F(UiLayoutTest, HorizontalGroupSharesSpareRoomByFlexibility) {
    Screen::SetSize(540, 960);
    GameObject* canvas = Canvas();
    auto* row = Element(canvas, "Row", {300, 40});
    auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    group->childControlWidth = true;
    group->childControlHeight = true;
    // Without forced expansion the spare room is shared by flexible width alone, so Fixed, which
    // has none, stays at its preferred 100.
    group->childForceExpandWidth = false;
    auto* fixed = Element(&row->gameObject(), "Fixed", {0, 0});
    auto* e = fixed->gameObject().AddComponent<LayoutElement>();
    e->preferredWidthValue = 100;
    auto* grow = Element(&row->gameObject(), "Grow", {0, 0});
    auto* g = grow->gameObject().AddComponent<LayoutElement>();
    g->preferredWidthValue = 50;
    g->flexibleWidthValue = 1;
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(fixed->rect().width, 100, 1e-3);
    EXPECT_NEAR(grow->rect().width, 200, 1e-3);  // 50 preferred + all 150 spare
    EXPECT_NEAR(grow->rect().height, 40, 1e-3);
}

TEST_F(UiLayoutTest, GridFillsRowsFromItsCorner) {
    Screen::SetSize(540, 960);
    GameObject* canvas = Canvas();
    auto* grid = Element(canvas, "Grid", {220, 300});
    auto* layout = grid->gameObject().AddComponent<GridLayoutGroup>();
    layout->cellSize = {100, 50};
    layout->spacing = {20, 10};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 2;
    std::vector<RectTransform*> items;
    // The items are made 1 x 1 so that the sizes seen below can only come from the grid's cells.
    for (int i = 0; i < 5; ++i) items.push_back(Element(&grid->gameObject(), "Item" + std::to_string(i), {1, 1}));
    // The grid spans x 160..380, top at 630.
    ExpectRect(OnScreen(items[0]), Rect::MinMax(160, 580, 260, 630));
    ExpectRect(OnScreen(items[1]), Rect::MinMax(280, 580, 380, 630));
    // Item 4 is in column 0 of row 2. A row takes 50 + 10, so its top is 630 - 2 x 60 = 510.
    ExpectRect(OnScreen(items[4]), Rect::MinMax(160, 460, 260, 510));
    // Five items in two columns need three rows, the last one half empty.
    EXPECT_NEAR(layout->preferredHeight(), 3 * 50 + 2 * 10, 1e-4);
}

TEST_F(UiLayoutTest, TextWrapsAtItsWidthAndReportsItsSize) {
    Screen::SetSize(540, 960);
    GameObject* canvas = Canvas();
    GameObject* o = DefaultControls::CreateText(canvas, "Label", "one two three four five six", 20);
    auto* text = o->GetComponent<engine::Text>();
    text->SetAlignment(TextAnchor::UpperLeft);
    auto* rt = o->GetComponent<RectTransform>();
    rt->SetSizeDelta({1000, 100});
    int wide = text->lineCount();
    // Measured from the text itself, so half of it forces a wrap whatever the font's metrics are.
    float oneLine = text->preferredWidth();
    rt->SetSizeDelta({oneLine / 2, 100});
    EXPECT_EQ(wide, 1);
    EXPECT_GE(text->lineCount(), 2);
    EXPECT_GT(text->preferredHeight(), text->Layout().lineHeights[0] * 1.5f);
    for (const auto& run : text->Layout().runs) EXPECT_LE(run.x + run.width, oneLine / 2 + 0.5f);
    // Overflow turns wrapping off, so the narrow width no longer matters; a line break written in
    // the text still counts, as the next lines check.
    text->SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Overflow);
    EXPECT_EQ(text->lineCount(), 1);
    text->SetText("a\nb");
    EXPECT_EQ(text->lineCount(), 2);
}

TEST_F(UiLayoutTest, AlignmentAndBestFit) {
    Screen::SetSize(540, 960);
    GameObject* canvas = Canvas();
    GameObject* o = DefaultControls::CreateText(canvas, "Label", "Hi", 20);
    auto* text = o->GetComponent<engine::Text>();
    o->GetComponent<RectTransform>()->SetSizeDelta({200, 40});
    text->SetAlignment(TextAnchor::MiddleRight);
    // This run belongs to the layout of the short text and is read before SetText replaces that
    // text.
    const auto& run = text->Layout().runs.at(0);
    EXPECT_NEAR(run.x + run.width, 200, 0.5f);
    text->SetText("A long line that cannot fit at forty");
    // The font size may go from 6 to 40. A line this long overfills the 200 x 40 box at large
    // sizes, so the fit has to settle below the original 20.
    text->SetBestFit(true, 6, 40);
    EXPECT_LT(text->appliedFontSize(), 20);
    EXPECT_GE(text->appliedFontSize(), 6);
    EXPECT_LE(text->Layout().height, 40.01f);
}

TEST(RichText, ParsesTheMarkupSubset) {
    struct Case {
        std::string markup;
        std::string plain;
        // The number of stretches of one style. A bold word in mid-sentence makes three, and
        // nested bold and italic round the same text make one. Unknown tags and malformed colours
        // stay in the text as written, and an unclosed tag lasts to the end.
        size_t spans;
    };
    const Case cases[] = {
        {"plain", "plain", 1},
        {"a <b>bold</b> word", "a bold word", 3},
        {"<color=#FF0000>red</color> and <color=green>green</color>", "red and green", 3},
        {"<size=30>big</size>", "big", 1},
        {"<b><i>both</i></b>", "both", 1},
        {"1 < 2 and <unknown>x</unknown>", "1 < 2 and <unknown>x</unknown>", 1},
        {"<color=#GG0000>bad</color>", "<color=#GG0000>bad</color>", 1},
        {"open <b>to the end", "open to the end", 2},
        {"<noparse><b>x</b></noparse>", "<b>x</b>", 1},
        {"<noparse>left open <b>", "left open <b>", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        auto spans = RichText::Parse(c.markup);
        EXPECT_EQ(RichText::Strip(c.markup), c.plain);
        EXPECT_EQ(spans.size(), c.spans);
    }
    auto spans = RichText::Parse("x<color=#11223380><b>y</b></color>");
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_TRUE(spans[1].bold);
    ASSERT_TRUE(spans[1].color);
    // Eight hex digits carry alpha in the last two, here 0x80.
    EXPECT_EQ(Color32::From(*spans[1].color), Color32(0x11, 0x22, 0x33, 0x80));
    EXPECT_FALSE(spans[0].color);
}

// Typed text keeps every character, markup and the escape's own end tag included, inside the
// game's own colouring.
TEST(RichText, EscapedTextShowsAsWritten) {
    for (const std::string typed : {"<b>bold?</b>", "a</noparse><color=red>b", "<<>>", "1 < 2"}) {
        SCOPED_TRACE(typed);
        auto spans = RichText::Parse("<color=#D8A3FF>" + RichText::Escape(typed) + "</color>");
        std::string shown;
        // The escaped text may come back in several spans, so they are joined before comparing.
        // Each one must still have the outer colour, and none may have turned bold.
        for (const auto& span : spans) {
            shown += span.text;
            EXPECT_TRUE(span.color.has_value());
            EXPECT_FALSE(span.bold);
        }
        EXPECT_EQ(shown, typed);
    }
}

}  // namespace
