/*
 * Checks that a plain panel description, made of text lines and buttons, turns into the right
 * objects under a popup's root and that its buttons call the popup. The fixture makes the root
 * with a probe popup on it; each test then fills in a description, calls Build and works on the
 * parts it returns. Those parts are in the order of the description, which the checks by index
 * rely on.
 */
#include "shell/popups/PlainPopupPanel.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shell/popups/KPopup.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

// Hide just counts and leaves the popup alive, so a test can press several buttons in a row and
// see which method each one reached.
class ProbePopup : public KPopup {
public:
    void OnShow(const Parameters&) override {}
    void Hide() override { ++hidden; }
    void Retry() { ++retried; }
    int hidden = 0;
    int retried = 0;
};

class PlainPopupPanelTest : public testsupport::EngineTest {
protected:
    PlainPopupPanelTest() {
        root = GameObject::Create("Popup");
        popup = PlainPopupPanel::MakeRoot<ProbePopup>(*root);
    }
    GameObject* root = nullptr;
    ProbePopup* popup = nullptr;
};

}  // namespace

TEST_F(PlainPopupPanelTest, BuildsTheNamedPartsWhereTheyWereAskedFor) {
    PlainPopupPanel look;
    // Title gives no height and must come out 48 high; Body asks for 100 and gets it. The value
    // before the height is the line's vertical position, counted down from the top as a negative
    // number.
    look.lines = {{"Title", 30, -50}, {"Body", 20, -120, 100}};
    look.buttons = {{"ButtonOk", "OK", 95, 180, nullptr}, {"ButtonRetry", "Retry", -95, 170, nullptr}};
    const PlainPopupPanel::Parts parts = look.Build(*root);

    const auto* canvas = root->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingLayerName(), "Popup");
    EXPECT_EQ(canvas->sortingOrder(), 100);
    // The popup manager looks for the fader among the root's own children.
    ASSERT_EQ(root->children().size(), 2u);
    EXPECT_EQ(root->children()[0]->name(), "BlackFader");
    EXPECT_EQ(parts.panel, root->FindChild("Panel"));

    struct LineCase {
        const char* name;
        float y, height;
    };
    const LineCase lineCases[] = {{"Title", -50, 48}, {"Body", -120, 100}};
    ASSERT_EQ(parts.lines.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(lineCases[i].name);
        GameObject* object = root->FindChild(std::string("Panel/") + lineCases[i].name);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(parts.lines[i].get(), object->GetComponent<engine::Text>());
        const auto* rt = object->GetComponent<engine::RectTransform>();
        EXPECT_EQ(rt->anchoredPosition().y, lineCases[i].y);
        EXPECT_EQ(rt->sizeDelta().y, lineCases[i].height);
    }

    struct ButtonCase {
        const char* name;
        const char* label;
        float x, width;
    };
    const ButtonCase buttonCases[] = {{"ButtonOk", "OK", 95, 180}, {"ButtonRetry", "Retry", -95, 170}};
    ASSERT_EQ(parts.buttons.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(buttonCases[i].name);
        GameObject* object = root->FindChild(std::string("Panel/") + buttonCases[i].name);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(parts.buttons[i].get(), object->GetComponent<engine::Button>());
        EXPECT_EQ(object->FindChild("Text")->GetComponent<engine::Text>()->text(), buttonCases[i].label);
        const auto* rt = object->GetComponent<engine::RectTransform>();
        EXPECT_EQ(rt->anchoredPosition().x, buttonCases[i].x);
        EXPECT_EQ(rt->sizeDelta().x, buttonCases[i].width);
    }
}

TEST_F(PlainPopupPanelTest, EachButtonRunsItsOwnCallbackOnlyWhileThePopupLives) {
    PlainPopupPanel look;
    // Call ties a button to a method of this popup. The third button has no callback, and pressing
    // it must simply do no harm.
    look.buttons = {{"ButtonClose", "OK", 0, 180, PlainPopupPanel::Call(*popup, &ProbePopup::Hide)},
                    {"ButtonRetry", "Retry", 0, 170, PlainPopupPanel::Call(*popup, &ProbePopup::Retry)},
                    {"ButtonIdle", "Idle", 0, 170, nullptr}};
    const PlainPopupPanel::Parts parts = look.Build(*root);
    ASSERT_EQ(parts.buttons.size(), 3u);

    // Pressing the second button first shows that the callbacks aren't mixed up: only the retry
    // count moves.
    EXPECT_TRUE(parts.buttons[1]->Press());
    EXPECT_EQ(popup->hidden, 0);
    EXPECT_EQ(popup->retried, 1);
    EXPECT_TRUE(parts.buttons[0]->Press());
    EXPECT_EQ(popup->hidden, 1);
    EXPECT_EQ(popup->retried, 1);
    parts.buttons[2]->Press();

    // The buttons outlive a popup component removed on its own: a press then reaches nothing.
    GameObject::Destroy(popup);
    Frames(1);
    ASSERT_EQ(root->GetComponent<ProbePopup>(), nullptr);
    ASSERT_NE(parts.buttons[0].get(), nullptr);
    // The press still counts as handled, although the method it was tied to has no object any
    // more.
    EXPECT_TRUE(parts.buttons[0]->Press());
}
