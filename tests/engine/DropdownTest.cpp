// The dropdown's list: in place below the control, scrolling when it would leave the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Both tests build their control through Make and read positions through OnScreen, so the numbers
// they compare are in the same screen units.
class DropdownTest : public testsupport::EngineTest {
protected:
    // A dropdown `fromTop` units below the top of a 540 x 960 screen.
    Dropdown* Make(size_t options, float fromTop) {
        GameObject* canvas = DefaultControls::CreateCanvas("Canvas", {540, 960});
        GameObject* object = Dropdown::Create(canvas, "Dropdown", 300, 40);
        auto* rt = object->GetComponent<RectTransform>();
        // Anchor and pivot both sit at the top centre, so fromTop is the distance from the
        // screen's top to the control's top edge. With 300 and a height of 40, the control spans y
        // 620 to 660.
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetAnchoredPosition({0, -fromTop});
        auto* dropdown = object->GetComponent<Dropdown>();
        std::vector<std::string> names;
        for (size_t i = 0; i < options; ++i) names.push_back("Option " + std::to_string(i));
        dropdown->AddOptions(names);
        Canvas::ForceUpdateCanvases();
        return dropdown;
    }
    // Lays the canvases out first, so that a list just opened or scrolled is measured where it now
    // stands. Corner 0 is the bottom left and corner 2 the top right.
    static Rect OnScreen(GameObject* object) {
        Canvas::ForceUpdateCanvases();
        Vector3 c[4];
        object->GetComponent<RectTransform>()->GetWorldCorners(c);
        return Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
    }
};

TEST_F(DropdownTest, AShortListHangsBelowTheControlWithoutScrolling) {
    Dropdown* dropdown = Make(5, 100);
    dropdown->Show();
    GameObject* list = dropdown->gameObject().FindChild("List");
    ASSERT_NE(list, nullptr);
    // Five rows of 36 need 180 units and 820 are free below the control, so the items hang
    // directly under the list, with no viewport between.
    EXPECT_EQ(list->GetComponent<ScrollRect>(), nullptr);
    ASSERT_NE(list->FindChild("Item 4"), nullptr);
    EXPECT_NEAR(OnScreen(list).height, 5 * 36, 0.01f);
    EXPECT_NEAR(OnScreen(list).yMax(), OnScreen(&dropdown->gameObject()).yMin(), 0.01f);
}

TEST_F(DropdownTest, AListTallerThanTheRoomBelowScrollsInsideTheScreenAndEveryOptionCanBeChosen) {
    Dropdown* dropdown = Make(27, 300);
    dropdown->Show();
    GameObject* list = dropdown->gameObject().FindChild("List");
    ASSERT_NE(list, nullptr);
    auto* scroll = list->GetComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    const Rect shown = OnScreen(list);
    EXPECT_GE(shown.yMin(), 0.0f) << "the list ends on the screen";
    // 620 units are free and 27 rows would need 972. Seventeen rows take 612 and leave 8, which is
    // less than one row.
    EXPECT_LE(960 - 300 - 40 - shown.height, 36.0f) << "it uses the room there is, in whole rows";

    // Scrolled to its end, the last option is inside the visible part and chooses itself.
    scroll->SetVerticalNormalizedPosition(0);
    GameObject* last = list->FindChild("Viewport/Content/Item 26");
    ASSERT_NE(last, nullptr);
    const Rect item = OnScreen(last);
    EXPECT_GE(item.yMin(), shown.yMin() - 0.01f);
    EXPECT_LE(item.yMax(), shown.yMax() + 0.01f);
    // Invoke skips the pointer, so the rectangle checks above are what show that the item is
    // within reach.
    last->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(dropdown->value(), 26);
    EXPECT_FALSE(dropdown->IsExpanded());
}

}  // namespace
