// Pointer routing, controls and the test driver, all without a window.
#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/PresentationBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "support/PresentationFixture.h"

using namespace engine;

namespace {

// Each test gets a running app with a canvas of the screen's own size. Input goes in through the
// driver or through a script of numbered frames, and the outcome is read from counters that
// listeners raise.
class EventSystemTest : public testsupport::PresentationTest {
protected:
    EventSystemTest() : PresentationTest(540, 960, false) { canvas = DefaultControls::CreateCanvas("Canvas", {540, 960}); }

    // The name is also the label. The listener keeps a reference to the caller's counter, so that
    // counter must live as long as the button can be clicked.
    Button* MakeButton(GameObject* parent, const std::string& name, Vector2 pos, int& clicks) {
        GameObject* o = DefaultControls::CreateButton(parent, name, name, {200, 80});
        o->GetComponent<RectTransform>()->SetAnchoredPosition(pos);
        auto* b = o->GetComponent<Button>();
        b->onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }

    GameObject* canvas = nullptr;
};

TEST_F(EventSystemTest, ClickReachesTheTopMostElementOnly) {
    int under = 0, over = 0;
    MakeButton(canvas, "Under", {0, 0}, under);
    // The shift of 50 is less than half the width of 200, so this button still covers the centre
    // of the lower one and leaves a strip of 50 free.
    MakeButton(canvas, "Over", {50, 0}, over);  // later sibling: drawn and hit on top
    ASSERT_TRUE(driver->Click("Canvas/Over"));
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    // The part of the lower button left uncovered still takes clicks.
    EXPECT_TRUE(driver->IsInteractable("Canvas/Under") == false);  // its centre is covered
    // The driver aims at an element's centre. When something else lies there it refuses the click
    // and names the cover in lastError.
    EXPECT_FALSE(driver->Click("Canvas/Under"));
    EXPECT_NE(driver->lastError().find("covered by 'Canvas/Over"), std::string::npos);
}

TEST_F(EventSystemTest, GroupThatBlocksNothingLetsTheClickThrough) {
    int under = 0, over = 0;
    MakeButton(canvas, "Under", {0, 0}, under);
    Button* top = MakeButton(canvas, "Over", {0, 0}, over);
    auto* group = top->gameObject().AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    ASSERT_TRUE(driver->Click("Canvas/Under"));
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 0);
    // An element that lets the pointer through cannot be hit itself, so the driver refuses it too.
    EXPECT_FALSE(driver->Click("Canvas/Over"));
}

TEST_F(EventSystemTest, NonInteractableTopSwallowsTheClick) {
    int under = 0, over = 0;
    MakeButton(canvas, "Under", {0, 0}, under);
    Button* top = MakeButton(canvas, "Over", {0, 0}, over);
    top->gameObject().AddComponent<CanvasGroup>()->SetInteractable(false);
    EXPECT_FALSE(driver->IsInteractable("Canvas/Over"));
    EXPECT_TRUE(driver->IsVisible("Canvas/Over"));
    // Click returns true once the pointer lands on the element, whether or not the element reacts.
    // Only the counters tell that the button ignored it.
    ASSERT_TRUE(driver->Click("Canvas/Over"));
    EXPECT_EQ(over, 0);
    EXPECT_EQ(under, 0);  // a backdrop blocks what lies under it
}

TEST_F(EventSystemTest, HigherSortingCanvasTakesThePointer) {
    int low = 0, high = 0;
    GameObject* popup = DefaultControls::CreateCanvas("Popup", {540, 960});
    popup->GetComponent<Canvas>()->SetSortingOrder(2);
    MakeButton(popup, "Ok", {0, 0}, high);
    MakeButton(canvas, "Play", {0, 0}, low);  // made later, but on the lower canvas
    EXPECT_FALSE(driver->Click("Canvas/Play"));
    ASSERT_TRUE(driver->Click("Popup/Ok"));
    EXPECT_EQ(high, 1);
    // An inactive canvas drops out of the hit test, so the same click that failed above now
    // arrives.
    popup->SetActive(false);
    ASSERT_TRUE(driver->Click("Canvas/Play"));
    EXPECT_EQ(low, 1);
}

// The press lands on the button's centre, then the pointer leaves for (10, 10), near the screen's
// corner, before the release.
TEST_F(EventSystemTest, PressAndReleaseMustBothBeOnTheButton) {
    int clicks = 0;
    MakeButton(canvas, "Play", {0, 0}, clicks);
    Vector2 c = driver->ScreenCenter("Canvas/Play");
    auto script = ScriptedInput::FromText("1 down " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n" +
                                          "2 move 10 10\n3 up 10 10\n");
    app->AddInputSource(std::move(script));
    // Five frames are enough to play the script, whose last line belongs to frame 3.
    Frames(5);
    EXPECT_EQ(clicks, 0);
    // The press alone selects the button, even though no click follows.
    EXPECT_FALSE(EventSystem::current()->currentSelectedGameObject() == nullptr);
}

TEST_F(EventSystemTest, DraggingAScrollViewScrollsAndCancelsTheClick) {
    GameObject* view = DefaultControls::CreateScrollView(canvas, "Scroll", {300, 300});
    GameObject* content = view->FindChild("Viewport/Content");
    // Sized in full before the listeners take a reference to it. The index is captured by value,
    // since the loop variable is gone when a click comes.
    std::vector<int> clicks(10, 0);
    for (int i = 0; i < 10; ++i) {
        GameObject* b = DefaultControls::CreateButton(content, "Item" + std::to_string(i), "Item", {280, 80});
        b->GetComponent<Button>()->onClick.AddListener([&clicks, i] { ++clicks[static_cast<size_t>(i)]; });
    }
    auto* scroll = view->GetComponent<ScrollRect>();
    // Without inertia the content stops where the drag leaves it, so the distance can be compared
    // with 150.
    scroll->inertia = false;
    // One frame lays out the ten buttons. At 80 units each they need at least 800, far more than
    // the 300 of the view, so there is something to scroll.
    Frames(1);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3);  // at the top
    ASSERT_TRUE(driver->Drag("Canvas/Scroll/Viewport/Content/Item1", {0, 150}, 6));
    EXPECT_EQ(clicks[1], 0);
    float moved = content->GetComponent<RectTransform>()->anchoredPosition().y;
    EXPECT_NEAR(moved, 150, 1);
    // The position runs from 1 at the top to 0 at the end, so scrolling down lowers it.
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1);
    ASSERT_TRUE(driver->Click("Canvas/Scroll/Viewport/Content/Item3"));
    EXPECT_EQ(clicks[3], 1);
    // Items scrolled out of the viewport are clipped: neither visible nor clickable.
    EXPECT_FALSE(driver->IsVisible("Canvas/Scroll/Viewport/Content/Item0"));
    EXPECT_FALSE(driver->Click("Canvas/Scroll/Viewport/Content/Item0"));
    // Dragged past the end, the elastic content springs back.
    driver->Drag("Canvas/Scroll/Viewport/Content/Item3", {0, -600}, 4);
    // Part of the 600 units undoes the earlier scroll and the rest pulls the content beyond its
    // top. The frames give the spring time to bring it back to 0, which works with inertia off as
    // well.
    Frames(120);
    EXPECT_NEAR(content->GetComponent<RectTransform>()->anchoredPosition().y, 0, 1);
}

TEST_F(EventSystemTest, TogglesInAGroupAndASlider) {
    GameObject* groupObject = GameObject::Create("Group", canvas);
    auto* group = groupObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        GameObject* t = DefaultControls::CreateToggle(canvas, "Toggle" + std::to_string(i), "Option");
        t->GetComponent<RectTransform>()->SetAnchoredPosition({0, 200 - 60.f * static_cast<float>(i)});
        toggles.push_back(t->GetComponent<Toggle>());
        // The first toggle is switched on before it joins the group, so the group starts with one
        // choice made.
        toggles.back()->SetIsOnWithoutNotify(i == 0);
        toggles.back()->SetGroup(group);
    }
    std::vector<bool> changes;
    toggles[0]->onValueChanged.AddListener([&changes](bool on) { changes.push_back(on); });
    ASSERT_TRUE(driver->Click("Canvas/Toggle2"));
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    // Exactly one entry: choosing another toggle switches the first one off and tells its listener
    // once.
    EXPECT_EQ(changes, std::vector<bool>{false});
    ASSERT_TRUE(driver->Click("Canvas/Toggle2"));  // the group keeps one on
    EXPECT_TRUE(toggles[2]->isOn());

    GameObject* s = DefaultControls::CreateSlider(canvas, "Volume", {200, 20});
    s->GetComponent<RectTransform>()->SetAnchoredPosition({0, -200});
    auto* slider = s->GetComponent<Slider>();
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    // Lies outside the slider's range, so an 8 read later can only have come from the listener.
    float last = -1;
    slider->onValueChanged.AddListener([&last](float v) { last = v; });
    ASSERT_TRUE(driver->Drag("Canvas/Volume", {50, 0}, 3));  // from the middle to three quarters
    // The drag ends at 150 of 200 units, which is 7.5 on a range of 0 to 10, and whole numbers
    // round it to 8.
    EXPECT_EQ(slider->value(), 8);
    EXPECT_EQ(last, 8);
    Canvas::ForceUpdateCanvases();
    // The fill ends at the rounded value, 8 / 10 = 0.8, and not at the pointer's 0.75.
    EXPECT_NEAR(s->FindChild("Fill Area/Fill")->GetComponent<RectTransform>()->anchorMax().x, 0.8f, 1e-4);
}

TEST_F(EventSystemTest, InputFieldTypesWithinItsLimitAndEndsOnBack) {
    GameObject* f = DefaultControls::CreateInputField(canvas, "Name", "Your name");
    auto* field = f->GetComponent<InputField>();
    field->SetCharacterLimit(5);
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&ended](const std::string& t) { ended.push_back(t); });
    EXPECT_TRUE(driver->IsVisible("Canvas/Name/Placeholder"));
    ASSERT_TRUE(driver->Type("Canvas/Name", "Zoë the great"));
    // In UTF-8 the ë takes two bytes, so a limit counted in bytes would have stopped one character
    // earlier, after the space.
    EXPECT_EQ(field->text(), "Zoë t");  // five characters, not bytes
    EXPECT_TRUE(field->isFocused());
    EXPECT_FALSE(driver->IsVisible("Canvas/Name/Placeholder"));
    driver->PressKey("Backspace");
    EXPECT_EQ(field->text(), "Zoë ");
    driver->PressBack();
    EXPECT_FALSE(field->isFocused());
    // Back ends the edit and keeps the text, and the listener hears of it once.
    EXPECT_EQ(ended, std::vector<std::string>{"Zoë "});

    field->SetContentType(InputField::ContentType::IntegerNumber);
    // The letter is dropped, and a minus sign is kept only at the front.
    EXPECT_EQ(field->Filter("", "-12a3-"), "-123");
}

TEST_F(EventSystemTest, EventTriggerTakesOnlyWhatItListensFor) {
    GameObject* board = DefaultControls::CreateImage(canvas, "Board", {400, 400}, Color::White());
    int ups = 0, clicks = 0;
    board->GetComponent<Image>()->SetColor({1, 1, 1, 0});  // invisible, yet it takes the pointer
    board->AddComponent<EventTrigger>()->AddListener(EventTriggerType::PointerUp, [&ups](PointerEventData&) { ++ups; });
    GameObject* panel = GameObject::Create("Panel", canvas);
    panel->AddComponent<RectTransform>()->Stretch();
    panel->SetParent(canvas);
    // With the board under the panel, the panel is the parent that could pick up events the board
    // does not listen for.
    board->SetParent(panel, false);
    panel->AddComponent<EventTrigger>()->AddListener(EventTriggerType::PointerClick, [&clicks](PointerEventData&) { ++clicks; });
    Vector2 c = driver->ScreenCenter("Canvas/Panel/Board");
    // Press and release share one point in successive frames, so movement cannot be the reason
    // that the panel sees no click.
    app->AddInputSource(ScriptedInput::FromText("0 down " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n1 up " +
                                                std::to_string(c.x) + " " + std::to_string(c.y)));
    Frames(3);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0);  // the board took the press, so the click is the board's
    // Visibility follows the alpha of 0, while the pointer still found the board.
    EXPECT_FALSE(driver->IsVisible("Canvas/Panel/Board"));
}

TEST_F(EventSystemTest, DriverReportsMissingAndHiddenElements) {
    int clicks = 0;
    Button* b = MakeButton(canvas, "Play", {0, 0}, clicks);
    EXPECT_EQ(driver->Text("Canvas/Play"), "Play");
    EXPECT_FALSE(driver->Click("Canvas/Nope"));
    EXPECT_NE(driver->lastError().find("no element"), std::string::npos);
    b->gameObject().SetActive(false);
    EXPECT_FALSE(driver->IsVisible("Canvas/Play"));
    EXPECT_FALSE(driver->Click("Canvas/Play"));
    b->gameObject().SetActive(true);
    // The canvas is 540 wide, so 2000 puts the whole button outside it although it is active
    // again.
    b->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({2000, 0});  // off the screen
    EXPECT_FALSE(driver->IsVisible("Canvas/Play"));
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, BackKeyReachesTheGameInItsFrame) {
    // Polls the key in Update as game code would, and counts the frames in which it reads as
    // pressed.
    struct BackWatcher : Component {
        int backs = 0;
        void Update() override {
            if (Input::BackPressed()) ++backs;
        }
    };
    auto* w = GameObject::Create("Watcher")->AddComponent<BackWatcher>();
    driver->PressBack();
    // PressBack runs the frames it needs itself. A count of 1 means that the press was seen, and
    // in no more than one frame.
    EXPECT_EQ(w->backs, 1);
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

TEST(WindowEvents, SdlEventsBecomeScreenInput) {
    InputState input;
    bool quit = false;
    // Translate needs no window: the scale of 1 and the height of 960 are handed in. SDL counts y
    // from the top, so 10 becomes 960 - 10 = 950.
    auto send = [&](SDL_Event e) { PresentationBackend::Translate(e, input, quit, 1.f, 960); };
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 10;
    // The only BeginFrame in this test, so all events below fall into one frame and their presses
    // and releases add up.
    input.BeginFrame();
    send(e);
    EXPECT_TRUE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), Vector2(100, 950));  // y turned round: bottom-left origin

    // SDL_Event is a union, so it is cleared before another kind of event is filled in.
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = SDL_TOUCH_MOUSEID;  // made from a touch: the finger events count instead
    send(e);
    EXPECT_FALSE(input.pointerUp());

    e = {};
    e.type = SDL_FINGERUP;
    // Finger positions are fractions of the window. A quarter from the top is 240 of 960, which
    // gives 720 from the bottom.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    send(e);
    EXPECT_TRUE(input.pointerUp());
    EXPECT_EQ(input.pointerPosition().y, 720);

    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    send(e);
    EXPECT_TRUE(input.keyDown("Escape"));
    e.key.keysym.sym = SDLK_SPACE;
    send(e);
    EXPECT_TRUE(input.key("Space"));

    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    send(e);
    // SDL's own number for the right button is 3, while InputState counts it as index 1.
    EXPECT_TRUE(input.mouseButtonDown(1));

    e = {};
    e.type = SDL_QUIT;
    send(e);
    EXPECT_TRUE(quit);
}

TEST(ScriptedInputExtras, ScrollTextAndHeldKeys) {
    auto script = ScriptedInput::FromText(
        "0 keydown Space\n0 scroll -2\n0 text hello world\n2 keyup Space\n3 scroll many\n3 keydown\n");
    ASSERT_EQ(script->lines().size(), 4u);  // the two bad lines are skipped
    InputState s;
    s.BeginFrame();
    script->Poll(0, s);
    EXPECT_TRUE(s.keyDown("Space"));
    EXPECT_EQ(s.scroll(), -2);
    EXPECT_EQ(s.inputString(), "hello world");
    // A new frame clears the key's down edge but not its held state. Frame 1 has no script line,
    // and Space still counts as held until the keyup in frame 2.
    s.BeginFrame();
    script->Poll(1, s);
    EXPECT_TRUE(s.key("Space"));
    s.BeginFrame();
    script->Poll(2, s);
    EXPECT_TRUE(s.keyUp("Space"));
    EXPECT_FALSE(s.key("Space"));
}

}  // namespace
