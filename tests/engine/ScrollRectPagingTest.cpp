/*
 * Moves a paged scroll view by direct calls, by shifting its content, by drags and by the wheel,
 * and checks which page it settles on. The fixture sizes the content through its anchors, so the
 * page count follows from content size over view size. The current page names the target as soon
 * as it is chosen, while the content position follows over the next frames, which is why many
 * tests check once before and once after stepping.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/Engine.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "support/PresentationFixture.h"

using namespace engine;

namespace {

constexpr float kPage = 300;

// Four pages of 300 side by side in a 300 × 200 view.
class ScrollRectPagingTest : public testsupport::PresentationTest {
protected:
    ScrollRectPagingTest() : PresentationTest(540, 960, false) {
        GameObject* canvas = DefaultControls::CreateCanvas("Canvas", {540, 960});
        GameObject* view = GameObject::Create("Pages", canvas);
        auto* viewRt = view->AddComponent<RectTransform>();
        viewRt->SetSizeDelta({kPage, 200});
        view->AddComponent<Image>()->SetColor({0, 0, 0, 0.01f});
        scroll = view->AddComponent<ScrollRect>();
        scroll->vertical = false;
        scroll->snapToPages = true;
        GameObject* contentObject = GameObject::Create("Content", view);
        content = contentObject->AddComponent<RectTransform>();
        // The anchors span four view widths with no extra size, so the content is 4 × 300 = 1200
        // wide. With the pivot on its left edge, its x is 0 on page 0 and falls by 300 a page.
        content->SetAnchors({0, 0}, {4, 1});
        content->SetSizeDelta({0, 0});
        content->SetPivot({0, 0.5f});
        for (int i = 0; i < 4; ++i) {
            GameObject* page = DefaultControls::CreatePanel(contentObject, "Page" + std::to_string(i),
                                                            {0.2f * static_cast<float>(i), 0.5f, 0.5f, 1});
            auto* rt = page->GetComponent<RectTransform>();
            // Each page takes a quarter of the content: page 1 spans 0.25 to 0.5, or 300 to 600.
            rt->SetAnchors({0.25f * static_cast<float>(i), 0}, {0.25f * static_cast<float>(i + 1), 1});
        }
        scroll->SetContent(content);
        Frames(1);
    }

    float X() const { return content->anchoredPosition().x; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectPagingTest, SettingAPageMovesAtOnceAndClampsToThePagesThereAre) {
    EXPECT_EQ(scroll->pageCount(), 4);
    EXPECT_EQ(scroll->currentPage(), 0);
    scroll->SetPage(2);
    EXPECT_FLOAT_EQ(X(), -2 * kPage);
    EXPECT_EQ(scroll->currentPage(), 2);
    // Page 9 is clamped to the last, 3, at x = -900, and page -1 to the first.
    scroll->SetPage(9);
    EXPECT_FLOAT_EQ(X(), -3 * kPage);
    scroll->SetPage(-1);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_FALSE(scroll->isSnapping());
}

TEST_F(ScrollRectPagingTest, GoingToAPageReportsItAtOnceAndSettlesExactlyOnIt) {
    scroll->GoToPage(3);
    EXPECT_EQ(scroll->currentPage(), 3) << "the page heading for, before the content arrives";
    EXPECT_FLOAT_EQ(X(), 0);
    // Few enough frames to catch the content between the two pages.
    Frames(3);
    EXPECT_LT(X(), 0);
    EXPECT_GT(X(), -3 * kPage);
    Frames(60);
    EXPECT_FLOAT_EQ(X(), -3 * kPage);
    EXPECT_FALSE(scroll->isSnapping());
    EXPECT_EQ(scroll->currentPage(), 3);
    // Going back half way and stopped there by a new request: the new target wins.
    scroll->GoToPage(0);
    Frames(2);
    scroll->GoToPage(1);
    Frames(60);
    EXPECT_FLOAT_EQ(X(), -kPage);
}

TEST_F(ScrollRectPagingTest, ContentMovedOffItsPagesSettlesOnTheNearest) {
    // At x = -400 the view is 1.33 pages along and goes to page 1, at -800 it is 2.67 along and
    // goes to 3, and 80 lies before the first page, so it returns to 0.
    for (const auto& [x, page] : {std::pair{-kPage - 100, 1}, std::pair{-2 * kPage - 200, 3}, std::pair{80.f, 0}}) {
        content->SetAnchoredPosition({x, 0});
        Frames(60);
        EXPECT_NEAR(X(), -kPage * static_cast<float>(page), 0.01f) << x;
    }
}

TEST_F(ScrollRectPagingTest, ASwipeEndsOnTheNearestPageOrTheNextInItsDirection) {
    // A negative dx pulls the content left, towards higher pages, and fewer steps make the same
    // distance faster. 80 px is only 0.27 of a page, so at speed it is the direction that turns
    // the page. The last case covers 500 / 300 = 1.67 pages and ends on 2, so a fast swipe is not
    // held to a single page.
    const struct {
        const char* what;
        int start;
        float dx;
        int steps;
        int page;
    } cases[] = {
        {"slow and short: back to the page it began on", 0, -100, 30, 0},
        {"slow past half a page: the nearest", 0, -200, 40, 1},
        {"fast and short: the next page", 0, -80, 3, 1},
        {"fast towards lower pages", 2, 80, 3, 1},
        {"fast beyond the first page: stays on it", 0, 80, 3, 0},
        {"fast beyond the last page: stays on it", 3, -80, 3, 3},
        {"fast and carried further than the next page", 0, -500, 4, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scroll->SetPage(c.start);
        Frames(1);
        // The drag starts on the page in view, the one that can be touched.
        ASSERT_TRUE(driver->Drag("Canvas/Pages/Content/Page" + std::to_string(c.start), {c.dx, 0}, c.steps))
            << driver->lastError();
        EXPECT_EQ(scroll->currentPage(), c.page) << "known when the finger lifts";
        Frames(60);
        EXPECT_NEAR(X(), -kPage * static_cast<float>(c.page), 0.01f);
        EXPECT_EQ(scroll->currentPage(), c.page);
    }
}

TEST_F(ScrollRectPagingTest, TheWheelTurnsOnePageAndAViewWithoutContentHasOnePage) {
    scroll->SetPage(1);
    ASSERT_TRUE(driver->Scroll("Canvas/Pages", 1));
    EXPECT_EQ(scroll->currentPage(), 2);
    ASSERT_TRUE(driver->Scroll("Canvas/Pages", -1));
    EXPECT_EQ(scroll->currentPage(), 1);

    // Without content there is nothing to move: the count falls back to 1, and both page requests
    // below must do nothing and start no snapping.
    scroll->SetContent(nullptr);
    EXPECT_EQ(scroll->pageCount(), 1);
    EXPECT_EQ(scroll->currentPage(), 0);
    scroll->GoToPage(2);
    scroll->SetPage(2);
    Frames(2);
    EXPECT_FALSE(scroll->isSnapping());
}

TEST_F(ScrollRectPagingTest, AVerticalViewPagesDownwardsFromTheTop) {
    // Three pages of 200 stacked in the same 300 × 200 view, page 0 at the top.
    scroll->horizontal = false;
    scroll->vertical = true;
    // From -2 to 1 the anchors span three view heights, 600 in all. The pivot at the top makes y
    // grow by 200 a page, so page 2 is at +400, where a horizontal view would go negative.
    content->SetAnchors({0, -2}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    Frames(1);
    EXPECT_EQ(scroll->pageCount(), 3);
    EXPECT_EQ(scroll->currentPage(), 0);
    scroll->SetPage(2);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 400);
    // The pull takes y from 400 to about 340, still nearest to page 2, so reaching page 1 depends
    // on the speed.
    ASSERT_TRUE(driver->Drag("Canvas/Pages", {0, -60}, 3)) << "a fast pull down shows the page above";
    Frames(60);
    EXPECT_EQ(scroll->currentPage(), 1);
    EXPECT_NEAR(content->anchoredPosition().y, 200, 0.01f);
}

}  // namespace
