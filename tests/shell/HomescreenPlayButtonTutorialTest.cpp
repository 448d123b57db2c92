/*
 * Checks the widget that lays a copy of the home screen's play button over the real one and masks
 * the rest. The fixture builds two canvases, the home screen below and the tutorial overlay above,
 * and counts presses of the real button and messages posted by the copy. The tests first activate
 * the widget with the real button's world position, then send clicks through the driver to see
 * which object receives them.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Notifier.h"
#include "foundation/messages/HomescreenPlayButtonClickedInTutorialMessage.h"
#include "shell/startup/HomescreenPlayButtonTutorial.h"
#include "support/PresentationFixture.h"

namespace {

// A home screen's play button under a tutorial overlay that holds the widget.
class HomescreenPlayButtonTutorialTest : public testsupport::PresentationTest {
protected:
    HomescreenPlayButtonTutorialTest() : PresentationTest(540, 960, false) {
        engine::GameObject* home = engine::DefaultControls::CreateCanvas("Home", {540, 960});
        engine::GameObject* play = engine::DefaultControls::CreateButton(home, "PlayButton", "Level 4", {320, 130});
        // Away from the centre, so a copy that ignored the given position would miss the button.
        play->GetComponent<engine::RectTransform>()->SetAnchoredPosition({40, -150});
        play->GetComponent<engine::Button>()->onClick.AddListener([this] { ++playPressed; });
        engine::GameObject* overlay = engine::DefaultControls::CreateCanvas("Tutorial", {540, 960});
        // Sorts the overlay above the home canvas, so its copy and mask get the clicks first.
        overlay->GetComponent<engine::Canvas>()->SetSortingOrder(5);
        widget = &HomescreenPlayButtonTutorial::Build(*overlay);
        clicked = CustomEventSystem::Notifier::Instance()
                      .Subscribe<CustomEventSystem::HomescreenPlayButtonClickedInTutorialMessage>(
                          [this](const auto&) { ++messages; });
        // One frame lets the canvases settle before a test reads positions or clicks.
        Frames(1);
    }
    engine::Vector3 PlayButtonPosition() const { return engine::GameObject::FindPath("Home/PlayButton")->transform().position(); }

    HomescreenPlayButtonTutorial* widget = nullptr;
    int playPressed = 0, messages = 0;
    CustomEventSystem::Subscription clicked;
};

// The same click is tried before and after activation: first it reaches the real button, then the
// copy is the topmost object at that point.
TEST_F(HomescreenPlayButtonTutorialTest, HiddenUntilActivatedThenTheCopyCoversThePlayButtonInTheMasksHole) {
    EXPECT_FALSE(widget->playButtonMask->activeSelf());
    EXPECT_FALSE(widget->playButtonButton->gameObject().activeSelf());
    ASSERT_TRUE(driver->Click("Home/PlayButton")) << "nothing covers the home screen yet";
    EXPECT_EQ(playPressed, 1);

    widget->ActivatePlayButtonTutorial(PlayButtonPosition());
    Frames(1);
    const engine::Vector3 at = PlayButtonPosition();
    for (const engine::Vector3 placed :
         {widget->playButtonMask->transform().position(), widget->playButtonButton->transform().position()}) {
        EXPECT_NEAR(placed.x, at.x, 1e-3);
        EXPECT_NEAR(placed.y, at.y, 1e-3);
    }
    const engine::Vector2 centre = driver->ScreenCenter("Home/PlayButton");
    EXPECT_EQ(driver->TopAt(centre), &widget->playButtonButton->gameObject());
    // Around the hole the mask takes every click.
    for (const engine::Vector2 offset : {engine::Vector2{0, 120}, {0, -120}, {220, 0}, {-220, 0}}) {
        engine::GameObject* hit = driver->TopAt(centre + offset);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->parent(), widget->playButtonMask.get()) << offset.x << "," << offset.y;
    }
    // A tap well above the button must be swallowed, so both counters keep their values.
    driver->TapAt(centre + engine::Vector2{0, 200});
    EXPECT_EQ(playPressed, 1);
    EXPECT_EQ(messages, 0);
}

// Listeners have to be added before ActivatePlayButtonTutorial: the one added afterwards is not
// called by this click.
TEST_F(HomescreenPlayButtonTutorialTest, AClickOnTheCopyPostsThePlayAndTellsTheListenersOfActivation) {
    int before = 0, after = 0;
    widget->PlayButtonClicked.AddListener([&] {
        ++before;
        // Checked inside the listener, because after the click the order of message and callback
        // could no longer be told.
        EXPECT_EQ(messages, 1) << "the play goes first";
    });
    widget->ActivatePlayButtonTutorial(PlayButtonPosition());
    widget->PlayButtonClicked.AddListener([&] { ++after; });
    Frames(1);
    ASSERT_TRUE(driver->Click("Tutorial/HomescreenPlayButtonTutorial/PlayButtonButton")) << driver->lastError();
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 0) << "registered after the activation";
    EXPECT_EQ(playPressed, 0) << "the real button lies under the copy";
}

}  // namespace
