/*
 * Exercises the widgets that point at or switch something: tab buttons, tooltips on their shared
 * overlay, tutorial bubbles and the mover that follows a target. The fixture registers the
 * templates and builds a 400 by 300 canvas for the tests to fill, while tooltips live apart from
 * it under the persistent OverlayController. Frames moves time on at 60 frames a second, so waits
 * are chosen to fall on either side of a timer or an animation's end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/ui/OverlayPlacement.h"
#include "shell/ui/Tooltip.h"
#include "shell/ui/TransformToTarget.h"
#include "shell/ui/TutorialBubble.h"
#include "shell/ui/UITabButton.h"
#include "shell/ui/UITabGroup.h"
#include "support/PresentationFixture.h"

using engine::Color;
using engine::GameObject;
using Config = Tooltip::TooltipConfig;

namespace {

class PointerWidgetsTest : public testsupport::PresentationTest {
protected:
    PointerWidgetsTest() : PresentationTest(400, 300) {
        Tooltip::RegisterTemplate();
        TutorialBubble::RegisterTemplate();
        canvas = engine::DefaultControls::CreateCanvas("Canvas", {400, 300});
    }
    // The overlay outlives scene loads, so it is removed by hand. Left in place, it would carry
    // tooltips into the next test and spoil the counts there.
    ~PointerWidgetsTest() override {
        if (auto* overlay = GameObject::Find("OverlayController")) GameObject::Destroy(overlay);
    }

    // Makes a button under the canvas that switches the given object and an icon of its own. The
    // object is inactive until its handles are set, so the tab doesn't become active without them.
    UITabButton* TabButton(const std::string& name, GameObject* shows) {
        GameObject* o = engine::DefaultControls::CreateButton(canvas, name, name);
        o->SetActive(false);
        auto* tab = o->AddComponent<UITabButton>();
        tab->buttonObject = o->GetComponent<engine::Button>()->handle<engine::Button>();
        tab->objectsToToggle = {shows->handle()};
        GameObject* icon = GameObject::Create(name + "Active", o);
        tab->activeTabIcon = icon->handle();
        o->SetActive(true);
        return tab;
    }
    TutorialBubble* Bubble() {
        GameObject* o = engine::Templates::Instantiate(TutorialBubble::TemplateName, canvas);
        o->SetName("Bubble");
        return o->GetComponent<TutorialBubble>();
    }
    GameObject* Element(const std::string& name, engine::Vector2 at) {
        GameObject* o = engine::DefaultControls::CreateImage(canvas, name, {40, 40}, Color{0.3f, 0.5f, 1, 1});
        o->GetComponent<engine::RectTransform>()->SetAnchoredPosition(at);
        return o;
    }
    // Counts the overlay's children, and returns 0 when no overlay has been made yet.
    static int Tooltips() {
        GameObject* overlay = GameObject::Find("OverlayController");
        return overlay ? overlay->childCount() : 0;
    }

    GameObject* canvas = nullptr;
};

TEST_F(PointerWidgetsTest, ALoneTabButtonTogglesAndAGroupedOneStaysActive) {
    GameObject* page = GameObject::Create("Page", canvas);
    UITabButton* lone = TabButton("Lone", page);
    std::vector<std::string> clicked;
    lone->AddOnClickListener([&](std::string name) { clicked.push_back(name); });
    Frames(1);
    // A button without a group flips on each click, and its page and icon flip with it.
    for (bool expected : {true, false, true}) {
        ASSERT_TRUE(driver->Click("Canvas/Lone"));
        EXPECT_EQ(lone->isActive, expected);
        EXPECT_EQ(page->activeSelf(), expected);
        EXPECT_EQ(lone->activeTabIcon->activeSelf(), expected);
    }
    EXPECT_EQ(clicked, (std::vector<std::string>{"Lone", "Lone", "Lone"}));

    GameObject* pageA = GameObject::Create("PageA", canvas);
    GameObject* pageB = GameObject::Create("PageB", canvas);
    GameObject* pageB2 = GameObject::Create("PageB2", canvas);
    UITabButton* a = TabButton("A", pageA);
    UITabButton* b = TabButton("B", pageB);
    UITabButton* b2 = TabButton("B", pageB2);  // shares its name with b
    // Each button gets the full list, itself included, so a click on one of them can update the
    // whole group.
    for (UITabButton* t : {a, b, b2})
        t->allTabGroupButtons = {a->handle<UITabButton>(), b->handle<UITabButton>(),
                                 b2->handle<UITabButton>()};
    a->AddOnClickListener([&](std::string name) { clicked.push_back(name); });
    b->AddOnClickListener([&](std::string name) { clicked.push_back(name); });
    clicked.clear();
    a->TabClicked();
    EXPECT_TRUE(a->isActive);
    EXPECT_FALSE(b->isActive);
    EXPECT_TRUE(pageA->activeSelf());
    // A second click on the active tab changes nothing on screen, but its listener is told again,
    // which is why "A" appears twice in the list below.
    a->TabClicked();  // stays active
    EXPECT_TRUE(a->isActive);
    EXPECT_TRUE(pageA->activeSelf());
    // Buttons are matched by name, so a click on one "B" switches on both and shows both pages.
    b->TabClicked();
    EXPECT_FALSE(a->isActive);
    EXPECT_FALSE(pageA->activeSelf());
    EXPECT_TRUE(b->isActive && b2->isActive);
    EXPECT_TRUE(pageB->activeSelf() && pageB2->activeSelf());
    EXPECT_EQ(clicked, (std::vector<std::string>{"A", "A", "B"}));
}

// A host of the panel/switcher kit as the tribe and chat screens run it.
class TwoTabHost {
public:
    std::vector<UITabGroup> groups;
    void Start() {
        for (auto& g : groups) {
            g.switcher->Init([this](UITabSwitcher* pressed) { Switch(pressed); });
            g.tab->Init({});
        }
    }
    // Two passes, so the others are switched off before the pressed one goes on, whatever their
    // order in the list. In a single pass, pressing the first tab would show its panel while the
    // second was still open.
    void Switch(UITabSwitcher* pressed) {
        for (auto& g : groups)
            if (g.switcher.get() != pressed) g.Activate(false);
        for (auto& g : groups)
            if (g.switcher.get() == pressed) g.Activate(true);
    }
};

// Counts the two hooks, so a test can tell one call from several or none.
class CountingTab : public UITab {
public:
    int refreshed = 0, disabled = 0;
    void Refresh() override { ++refreshed; }
    void OnDisabled() override { ++disabled; }
};

TEST_F(PointerWidgetsTest, PanelAndSwitcherKitFollowsItsHost) {
    TwoTabHost host;
    for (const char* name : {"First", "Second"}) {
        GameObject* button = engine::DefaultControls::CreateButton(canvas, name, name);
        // The buttons are placed 100 to either side of the centre. On the same spot, one would
        // cover the other and take its clicks.
        button->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            {name[0] == 'F' ? -100.f : 100.f, 0});
        auto* switcher = button->AddComponent<UITabSwitcher>();
        switcher->toggleButton = button->GetComponent<engine::Button>()->handle<engine::Button>();
        switcher->activeIndicator = GameObject::Create(std::string(name) + "Indicator", button)->handle();
        auto* tab = GameObject::Create(std::string(name) + "Tab", canvas)->AddComponent<CountingTab>();
        tab->tabPanel = GameObject::Create(std::string(name) + "Panel", canvas)->handle();
        UITabGroup group;
        group.switcher = switcher->handle<UITabSwitcher>();
        group.tab = tab->handle<UITab>();
        host.groups.push_back(group);
    }
    host.Start();
    // Init hides the indicator, so nothing is marked as active before the first press.
    EXPECT_FALSE(host.groups[0].switcher->activeIndicator->activeSelf());
    ASSERT_TRUE(driver->Click("Canvas/Second"));
    EXPECT_TRUE(host.groups[1].IsActive());
    EXPECT_FALSE(host.groups[0].IsActive());
    EXPECT_TRUE(host.groups[1].tab->tabPanel->activeSelf());
    EXPECT_FALSE(host.groups[0].tab->tabPanel->activeSelf());
    EXPECT_TRUE(host.groups[1].switcher->activeIndicator->activeSelf());
    auto* second = static_cast<CountingTab*>(host.groups[1].tab.get());
    auto* first = static_cast<CountingTab*>(host.groups[0].tab.get());
    EXPECT_EQ(second->refreshed, 1);
    // The first tab was never activated, but the host's first pass still switches it off, and that
    // alone calls OnDisabled.
    EXPECT_EQ(first->disabled, 1);
    // A tab without a panel does nothing at all.
    first->tabPanel = {};
    first->Activate(true);
    EXPECT_EQ(first->refreshed, 0);
}

// Each case combines flags and states which parts must then show, whether the picture is mirrored,
// where the button sits and how far the bubble stands from its target. ToRight gives the same
// placement as no direction at all; ToLeft turns the picture round and shifts both button and
// bubble.
TEST_F(PointerWidgetsTest, TooltipPlacementFollowsItsFlags) {
    GameObject* target = Element("Target", {50, 20});
    OverlayPlacement::Instance();  // its scale settles in its first frame
    Frames(1);
    struct Case {
        int32_t config;
        bool next, fader, faderEnabled, animated, mirrored;
        float buttonX, offsetX;
    };
    for (const Case& c :
         {Case{0, false, false, false, false, true, 10, 0},
          Case{Config::Button | Config::ToLeft, true, false, false, false, false, 244, -137.9f},
          Case{Config::Button | Config::ToRight, true, false, false, false, true, 10, 0},
          Case{Config::BlackFader | Config::Animate, false, true, false, true, true, 10, 0},
          Case{Config::BlackFader | Config::BlackFaderCloses, false, true, true, false, true, 10, 0}}) {
        SCOPED_TRACE(c.config);
        Tooltip* tip = Tooltip::CreateNew(target->transform(), "Hello", c.config, 0, nullptr, 1);
        ASSERT_TRUE(tip);
        Frames(1);
        EXPECT_EQ(tip->message->text(), "Hello");
        EXPECT_EQ(tip->next->gameObject().activeSelf(), c.next);
        EXPECT_EQ(tip->blackFaderButton->gameObject().activeSelf(), c.fader);
        // Whether the fader can be pressed matters only when it is shown: BlackFader alone blocks,
        // and BlackFaderCloses also makes it a button.
        if (c.fader) {
            EXPECT_EQ(tip->blackFaderButton->enabled(), c.faderEnabled);
        }
        EXPECT_EQ(tip->animator->enabled(), c.animated);
        EXPECT_EQ(tip->img->transform().localScale().x < 0, c.mirrored);
        EXPECT_FLOAT_EQ(tip->next->transform().localPosition().x, c.buttonX);
        EXPECT_FLOAT_EQ(tip->next->transform().localPosition().y, -2);
        engine::Vector3 bubble = tip->bubleLocation->transform().position();
        engine::Vector3 onTarget = target->transform().position();
        EXPECT_NEAR(bubble.y, onTarget.y, 1e-3);
        // The offset is given in the parent's local units, but positions are compared in the
        // world. Converting both the offset and the origin and subtracting them leaves just the
        // scaled distance, free of the parent's own position.
        float offsetWorld = tip->bubleLocation->transform().parent()->TransformPoint({c.offsetX, 0, 0}).x -
                            tip->bubleLocation->transform().parent()->TransformPoint({0, 0, 0}).x;
        EXPECT_NEAR(bubble.x, onTarget.x + offsetWorld, 1e-3);
        GameObject::Destroy(&tip->gameObject());
        Frames(1);
    }
    // The last argument is the tooltip's scale. This one is kept alive, so that the next has
    // something to be drawn above.
    Tooltip* big = Tooltip::CreateNew(target->transform(), "Big", 0, 0, nullptr, 1.5f);
    EXPECT_FLOAT_EQ(big->transform().localScale().x, 1.5f);
    // The newest tooltip is drawn above the others.
    Tooltip* top = Tooltip::CreateNew(target->transform(), "Top", 0, 0, nullptr, 1);
    GameObject* overlay = GameObject::Find("OverlayController");
    EXPECT_EQ(overlay->children().back().get(), &top->gameObject());
}

TEST_F(PointerWidgetsTest, ClickTurnOffClosesAtTheFirstPressAfterItIsAttached) {
    GameObject* target = Element("Target", {0, 0});
    int followed = 0;
    // With ClickTurnOff, the 0.5 s is a time during which taps are ignored, not the moment to
    // close. The first tap comes at frame 10, too early; the second comes at frame 40, past the 30
    // that make up half a second.
    Tooltip* tip = Tooltip::CreateNew(
        target->transform(), "Tap", Config::ClickTurnOff | Config::Animate, 0.5f, [&] { ++followed; }, 1);
    Frames(10);
    driver->TapAt({10, 10});  // before the condition: ignored
    EXPECT_FALSE(tip->IsInterrupted());
    Frames(30);
    driver->TapAt({390, 290});  // anywhere
    EXPECT_TRUE(tip->IsInterrupted());
    EXPECT_EQ(followed, 0);  // the "Out" animation plays first
    EXPECT_EQ(tip->animator->GetCurrentAnimatorStateInfo().name, "Out");
    Frames(20);
    // The callback runs once the closing animation is over and the tooltip is gone, not at the
    // tap.
    EXPECT_EQ(Tooltips(), 0);
    EXPECT_EQ(followed, 1);
}

TEST_F(PointerWidgetsTest, ATooltipGoesAwayWithItsElementAndFollowsThroughOnce) {
    // The element may be switched off or destroyed, and the tooltip must treat both alike. It must
    // also not touch a destroyed target.
    for (bool destroy : {false, true}) {
        GameObject* target = Element("Target", {0, 0});
        int followed = 0;
        Tooltip* tip = Tooltip::CreateNew(
            target->transform(), "Hi", static_cast<int32_t>(Config::Animate), 0, [&] { ++followed; }, 1);
        Frames(2);
        // Moving the element shows that the tooltip reads its position anew and doesn't keep the
        // one it was created with.
        target->transform().SetPosition(target->transform().position() + engine::Vector3{30, 0, 0});
        Frames(1);
        EXPECT_NEAR(tip->bubleLocation->transform().position().x, target->transform().position().x, 1e-3);
        if (destroy)
            GameObject::Destroy(target);
        else
            target->SetActive(false);
        Frames(2);  // no closing animation
        EXPECT_EQ(Tooltips(), 0);
        EXPECT_EQ(followed, 1);
        // The extra frames would reveal a second call of the callback after the tooltip has gone.
        Frames(5);
        EXPECT_EQ(followed, 1);
    }
    // Timed, without ClickTurnOff: closes by itself.
    GameObject* target = Element("Timed", {0, 0});
    // Half a second is 30 frames, so the tooltip is there after 20 and gone after 40.
    Tooltip::CreateNew(target->transform(), "Soon", 0, 0.5f, nullptr, 1);
    Frames(20);
    EXPECT_EQ(Tooltips(), 1);
    Frames(20);
    EXPECT_EQ(Tooltips(), 0);
}

// The same instance must come back on a second request and after a scene load, because code
// elsewhere finds tooltips under one overlay by its name.
TEST_F(PointerWidgetsTest, TheOverlayIsSetUpOnceAndKeptAcrossScenes) {
    OverlayPlacement* overlay = OverlayPlacement::Instance();
    EXPECT_EQ(OverlayPlacement::Instance(), overlay);
    EXPECT_EQ(overlay->gameObject().name(), "OverlayController");
    engine::Canvas* c = overlay->canvas.get();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->sortingLayerName(), "Popup");
    EXPECT_EQ(c->sortingOrder(), 10);
    EXPECT_EQ(c->planeDistance(), 2);
    EXPECT_EQ(c->renderMode(), engine::Canvas::RenderMode::ScreenSpaceCamera);
    auto* scaler = overlay->gameObject().GetComponent<engine::CanvasScaler>();
    EXPECT_EQ(scaler->referenceResolution.x, 1366);
    EXPECT_EQ(scaler->referenceResolution.y, 768);
    EXPECT_EQ(scaler->matchWidthOrHeight, 0.5f);
    EXPECT_TRUE(overlay->gameObject().IsPersistent());
    // An empty scene is enough: loading it clears away what isn't persistent, and the overlay must
    // still be the same object.
    engine::SceneManager::Register("Empty", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Empty");
    Frames(2);
    EXPECT_EQ(OverlayPlacement::Instance(), overlay);
}

TEST_F(PointerWidgetsTest, TimedBubbleRestartsItsTimerAndClosesOnTime) {
    TutorialBubble* bubble = Bubble();
    bubble->ShowTimedBubble("Three seconds", 3, 1);
    EXPECT_TRUE(bubble->gameObject().activeSelf());
    Frames(120);  // 2 s
    // The second show comes at 2 s and starts a new 3 s, so the bubble is due at 5 s instead of 3.
    // At 4 s it is open, and after 306 frames, 5.1 s, it is closing. This overload takes no text,
    // so the first one stays.
    bubble->ShowTimedBubble(3, 1);
    Frames(120);  // 4 s from the first show: still open
    EXPECT_FALSE(bubble->IsClosing());
    EXPECT_TRUE(bubble->gameObject().activeSelf());
    Frames(66);
    EXPECT_TRUE(bubble->IsClosing());
    Frames(20);
    EXPECT_FALSE(bubble->gameObject().activeSelf());
    EXPECT_FALSE(bubble->IsClosing());
    EXPECT_EQ(bubble->text->text(), "Three seconds");
}

// Three frames in, the entrance is still playing. The close must cut it short and not wait for it
// to end.
TEST_F(PointerWidgetsTest, ACloseDuringTheOpeningClosesAtOnce) {
    TutorialBubble* bubble = Bubble();
    bubble->ShowTimedBubble("Hi", 3, 2);
    Frames(3);
    EXPECT_EQ(bubble->animator->GetCurrentAnimatorStateInfo().name, "In");
    bubble->CloseTimedBubble();
    Frames(1);
    EXPECT_EQ(bubble->animator->GetCurrentAnimatorStateInfo().name, "Out");
    Frames(20);
    EXPECT_FALSE(bubble->gameObject().activeSelf());
}

TEST_F(PointerWidgetsTest, ANormalShowWhileClosingDoesNotReopen) {
    TutorialBubble* bubble = Bubble();
    bubble->ShowNormal("Name too long", 1);
    // Gives the entrance time to finish before the button is clicked.
    Frames(30);
    EXPECT_TRUE(bubble->button->gameObject().activeSelf());
    ASSERT_TRUE(driver->Click("Canvas/Bubble/Button")) << driver->lastError();
    EXPECT_TRUE(bubble->IsClosing());
    EXPECT_FALSE(bubble->button->gameObject().activeSelf());
    // A show that arrives during closing is dropped: the button stays hidden, the "Out" animation
    // goes on and the bubble still disappears.
    bubble->ShowNormal("Again", 1);
    EXPECT_FALSE(bubble->button->gameObject().activeSelf());
    Frames(1);
    EXPECT_EQ(bubble->animator->GetCurrentAnimatorStateInfo().name, "Out");
    Frames(20);
    EXPECT_FALSE(bubble->gameObject().activeSelf());
    // Shown after it has gone, it opens with its button.
    bubble->ShowNormal("Third", 1.4f);
    EXPECT_TRUE(bubble->button->gameObject().activeSelf());
    Frames(1);
    EXPECT_EQ(bubble->animator->GetCurrentAnimatorStateInfo().name, "In");
    EXPECT_FLOAT_EQ(bubble->animator->speed(), 1.4f);
}

TEST_F(PointerWidgetsTest, TransformToTargetLandsOnTheTargetAndFollowsIt) {
    GameObject* mover = GameObject::Create("Mover");
    auto* move = mover->AddComponent<TransformToTarget>();
    GameObject* target = GameObject::Create("Goal");
    target->transform().SetPosition({100, 50, 0});
    move->MoveToTarget(target->transform(), 0.5f);
    Frames(10);
    EXPECT_GT(mover->transform().position().x, 0);
    // The goal moves 10 frames into a 30 frame move. Landing on the new place shows that the
    // target is read during the move and not just at its start.
    target->transform().SetPosition({-40, 80, 2});
    Frames(30);
    EXPECT_FLOAT_EQ(mover->transform().position().x, -40);
    EXPECT_FLOAT_EQ(mover->transform().position().y, 80);
    EXPECT_FLOAT_EQ(mover->transform().position().z, 2);

    mover->transform().SetLocalScale({3, 3, 3});
    // The final true starts the growth from zero and ignores the present scale of 3. After 1 + 29
    // frames, exactly the 0.5 s asked for, the scale is 1.
    move->ScaleToTarget(1, 0.5f, true);
    Frames(1);
    float first = mover->transform().localScale().x;
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 1);  // grown from nothing, not shrunk from 3
    Frames(29);
    EXPECT_FLOAT_EQ(mover->transform().localScale().x, 1);

    mover->transform().SetLocalScale({2, 2, 2});
    // A duration of 0 does nothing here: the scale stays 2 and doesn't jump to 5.
    move->ScaleToTarget(5, 0, false);
    move->MoveToTarget(target->transform(), 0);
    Frames(3);
    EXPECT_EQ(mover->transform().localScale().x, 2);
    // The curve must hit both ends exactly: from 2 to 10 it gives 2 at progress 0 and 10 at
    // progress 1.
    EXPECT_FLOAT_EQ(TransformToTarget::Ease(2, 10, 1), 10);
    EXPECT_FLOAT_EQ(TransformToTarget::Ease(2, 10, 0), 2);
}

TEST_F(PointerWidgetsTest, BubbleAndTooltipRenderHeadless) {
    TutorialBubble* bubble = Bubble();
    bubble->gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 80});
    bubble->ShowNormal("Names are at most 12 letters", 1);
    GameObject* target = Element("Target", {-120, -60});
    Tooltip::CreateNew(target->transform(), "A present every day!", Config::Button | Config::ToLeft, 0,
                       nullptr, 1);
    Frames(60);
    std::filesystem::create_directories("widget-render");
    EXPECT_TRUE(backend->SaveScreenshot("widget-render/bubble-tooltip.png"));
    Draw();
    // From the centre pixel (200, 150), the bubble lies 80 up; the sample is 110 to its left and
    // 30 higher, at (90, 260), on its light background. The tooltip is in the saved picture but
    // has no pixel check.
    EXPECT_TRUE(Near(PixelAt(200 - 110, 150 + 80 + 30), engine::Color32{255, 247, 224, 255}, 12));
}

}  // namespace
