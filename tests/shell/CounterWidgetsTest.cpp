/*
 * Drives the flip, split and bar counters, the progress bar, the toggle and the tab button on a
 * 400 by 300 canvas, then reads back their texts, sizes, colours, animator states and pixels.
 * Widgets are built under the fixture's canvas, mostly through a helper that keeps the object
 * inactive until its fields are wired. A test then sets a value and steps frames by hand, so
 * checks before the frames pin what happens at once and checks after them pin what the animation
 * leaves behind. The last test puts several widgets on one screen and samples the drawn picture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Templates.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/ui/BarCounter.h"
#include "shell/ui/CustomToggleButton.h"
#include "shell/ui/FlipCounter.h"
#include "shell/ui/KTabButton.h"
#include "shell/ui/ProgressBar.h"
#include "support/PresentationFixture.h"

using engine::Color;
using engine::GameObject;

namespace {

class CounterWidgetsTest : public testsupport::PresentationTest {
protected:
    // The toggle tests instantiate CustomToggleButton by its template name, so the templates have
    // to be registered before a test body runs.
    CounterWidgetsTest() : PresentationTest(400, 300) {
        FlipCounterDigit::RegisterTemplate();
        CustomToggleButton::RegisterTemplate();
        canvas = engine::DefaultControls::CreateCanvas("Canvas", {400, 300});
    }

    // A component on a fresh child of the canvas, set up before it first runs.
    template <class T>
    T* Make(const std::string& name, const std::function<void(GameObject&, T&)>& build = {}) {
        GameObject* o = GameObject::Create(name, canvas);
        // Activation is held back so that build can set what the component reads when it starts.
        // The progress bar shows why: its startWidth is already 200 right after Make, because
        // build sized the fill first.
        o->SetActive(false);
        o->AddComponent<engine::RectTransform>();
        auto* c = o->AddComponent<T>();
        // The default build is empty, and calling an empty std::function throws.
        if (build) build(*o, *c);
        o->SetActive(true);
        return c;
    }
    // Starts with an empty text, so whatever a test reads from the label later was put there by
    // the widget.
    engine::Text* Label(const std::string& name, GameObject* parent) {
        return engine::DefaultControls::CreateText(parent, name, "", 20, Color::White())
            ->GetComponent<engine::Text>();
    }
    // Reads currentNumber, the text a digit rests on, and not the previous and next texts used
    // during a flip. The result is therefore meant for a counter that has settled; 305 then reads
    // "0305".
    static std::string Shown(FlipCounter& c) {
        std::string s;
        for (auto& d : c.digitFlippers) s += d->currentNumber->text();
        return s;
    }
    // A digit refuses to flip while it is moving, so canFlip is negated: true in the result marks
    // a digit in mid-flip, first digit first.
    static std::vector<bool> Flipping(FlipCounter& c) {
        std::vector<bool> v;
        for (auto& d : c.digitFlippers) v.push_back(!d->canFlip);
        return v;
    }
    FlipCounter* Flip(int32_t value) {
        auto* c = Make<FlipCounter>("Flip", [](GameObject& o, FlipCounter&) {
            o.GetComponent<engine::RectTransform>()->SetSizeDelta({180, 56});
            auto* row = o.AddComponent<engine::HorizontalLayoutGroup>();
            row->spacing = 6;
            row->childForceExpandWidth = false;
        });
        // Set after Make has activated the object, so the counter is already running when the
        // value arrives.
        c->SetValue(value);
        return c;
    }

    // Parent of the widgets and root of the object paths used below, such as "Canvas/Toggle/Knob".
    GameObject* canvas = nullptr;
};

TEST_F(CounterWidgetsTest, DigitsAreSeparatedWithLeadingZeros) {
    struct Case {
        int32_t value;
        std::vector<int32_t> digits;
    };
    // Short numbers are padded to four places and longer ones keep all their digits, so 12345
    // gives five. The sign is dropped: -42 gives 0, 0, 4, 2. The zeros inside 2001 must survive as
    // well.
    for (const Case& c : {Case{0, {0, 0, 0, 0}}, Case{7, {0, 0, 0, 7}}, Case{12345, {1, 2, 3, 4, 5}},
                          Case{2001, {2, 0, 0, 1}}, Case{-42, {0, 0, 4, 2}}})
        EXPECT_EQ(Counter::SeparateDigits(c.value), c.digits) << c.value;
}

TEST_F(CounterWidgetsTest, FlipCounterBuildsFourDigitsThatFlipFromNine) {
    FlipCounter* c = Flip(305);
    ASSERT_EQ(c->digitFlippers.size(), 4u);
    std::string previous, next;
    for (auto& d : c->digitFlippers) {
        // No frame has run yet, so the flip state and both texts are already in place when
        // SetValue returns.
        EXPECT_FALSE(d->canFlip);
        previous += d->numPreviousText->text();
        next += d->numNextText->text();
    }
    EXPECT_EQ(previous, "9999");
    EXPECT_EQ(next, "0305");
    // The flip timeline ends by calling SetCurrent: the digits come to rest on their numbers.
    Frames(40);
    EXPECT_EQ(Flipping(*c), std::vector<bool>(4, false));
    EXPECT_EQ(Shown(*c), "0305");
    EXPECT_FALSE(c->digitFlippers[0]->numPreviousText->gameObject().activeSelf());

    // Enabled anew, it rebuilds its digits and they flip from 9 again.
    auto first = c->digitFlippers[0];
    c->gameObject().SetActive(false);
    c->gameObject().SetActive(true);
    // The value outlives the disabling. One frame later four new digits are in mid-flip towards
    // 0305, so the second one goes from 9 to 3.
    Frames(1);
    EXPECT_FALSE(first);
    ASSERT_EQ(c->digitFlippers.size(), 4u);
    EXPECT_EQ(c->digitFlippers[1]->numPreviousText->text(), "9");
    EXPECT_EQ(c->digitFlippers[1]->numNextText->text(), "3");
    EXPECT_EQ(Flipping(*c), std::vector<bool>(4, true));
}

TEST_F(CounterWidgetsTest, FlipCounterFlipsOnlyTheDigitsThatDiffer) {
    FlipCounter* c = Flip(1999);
    Frames(40);
    // From 1999 to 2000 all four digits differ; from 2000 to 2001 just the last one does, and the
    // other three must stay at rest.
    c->ChangeValue(2000);
    EXPECT_EQ(Flipping(*c), std::vector<bool>(4, true));
    Frames(40);
    EXPECT_EQ(Shown(*c), "2000");
    c->ChangeValue(2001);
    // The extra parentheses keep the preprocessor from taking the commas inside the braces as
    // separators of macro arguments.
    EXPECT_EQ(Flipping(*c), (std::vector<bool>{false, false, false, true}));
    // A later change flips from the number shown, here 0, and not from 9 as a newly built digit
    // does.
    EXPECT_EQ(c->digitFlippers[3]->numPreviousText->text(), "0");
    Frames(40);
    EXPECT_EQ(Shown(*c), "2001");
}

TEST_F(CounterWidgetsTest, AChangeThatReachesAFlippingDigitLeavesItOnTheEarlierTarget) {
    FlipCounter* c = Flip(10);
    Frames(40);
    c->ChangeValue(20);
    // Five frames leave the tens digit in mid-flip, as the tests allow 40 for it to settle. The
    // change to 30 is stored in currentValue, but the moving digit keeps the target 2 it started
    // with, so value and display differ afterwards.
    Frames(5);
    c->ChangeValue(30);
    EXPECT_EQ(c->currentValue, 30);
    Frames(40);
    EXPECT_EQ(Shown(*c), "0020");
}

TEST_F(CounterWidgetsTest, SplitCounterColoursTheRemainingCountAtZero) {
    const Color more{0, 1, 0, 1}, zero{1, 0, 0, 1};
    auto* c = Make<SplitCounter>("Split", [&](GameObject& o, SplitCounter& s) {
        s.totalOffers = Label("Total", &o)->handle<engine::Text>();
        s.remainingOffers = Label("Remaining", &o)->handle<engine::Text>();
        s.moreThanZeroColor = more;
        s.zeroColor = zero;
    });
    c->SetTotal(5);
    EXPECT_EQ(c->totalOffers->text(), "5");
    // Goes back and forth across zero to show that the colour is chosen anew on each call. A
    // negative count takes the zero colour, while its text keeps the sign.
    for (auto [value, colour] :
         {std::pair{3, more}, std::pair{0, zero}, std::pair{1, more}, std::pair{-1, zero}}) {
        c->SetValue(value);
        EXPECT_EQ(c->remainingOffers->text(), std::to_string(value));
        EXPECT_EQ(c->remainingOffers->color(), colour) << value;
    }
}

TEST_F(CounterWidgetsTest, BarCounterFillsSlidesAndTintsByTheShareLeft) {
    auto point = [this](const char* name, float x, float y) {
        GameObject* o = GameObject::Create(name, canvas);
        auto* r = o->AddComponent<engine::RectTransform>();
        o->transform().SetPosition({x, y, 0});
        return r->handle<engine::RectTransform>();
    };
    auto* c = Make<BarCounter>("Bar", [&](GameObject& o, BarCounter& b) {
        b.remainingOffers = Label("Remaining", &o)->handle<engine::Text>();
        b.minPoint = point("Min", 0, 10);
        b.maxPoint = point("Max", 200, 30);
        b.indicator = point("Indicator", 0, 0);
        b.fillEffect = point("Effect", 0, 0);
        GameObject* bar = GameObject::Create("BarImage", &o);
        bar->AddComponent<engine::RectTransform>();
        b.barImage = bar->AddComponent<engine::Image>()->handle<engine::Image>();
        // The bar gets a depth of 5 so that the check on fx.z can tell whether the effect takes
        // its depth from the bar; it must stay at 0.
        bar->transform().SetPosition({50, 70, 5});
        b.gradient.keys = {{0, Color{0, 1, 0, 1}}, {1, Color{1, 0, 0, 1}}};
    });
    // One of four is a share of 0.25. The indicator goes that far from Min to Max: x = 0 + 0.25 *
    // 200 = 50 and y = 10 + 0.25 * 20 = 15. The gradient is read from its other end, at 1 - 0.25 =
    // 0.75, which mixes 0.75 red with 0.25 green.
    c->SetTotal(4);
    c->SetValue(1);
    EXPECT_FLOAT_EQ(c->barImage->fillAmount(), 0.25f);
    EXPECT_NEAR(c->indicator->transform().position().x, 50, 1e-4);
    EXPECT_NEAR(c->indicator->transform().position().y, 15, 1e-4);
    EXPECT_TRUE(c->isInitialPositionSet);
    engine::Vector3 fx = c->fillEffect->transform().position();
    EXPECT_NEAR(fx.x, 50, 1e-4);
    EXPECT_NEAR(fx.y, 15, 1e-4);
    EXPECT_EQ(fx.z, 0);
    EXPECT_NEAR(c->barImage->color().r, 0.75f, 1e-4);
    EXPECT_NEAR(c->barImage->color().g, 0.25f, 1e-4);
    EXPECT_EQ(c->remainingOffers->text(), "1");

    // With a total of zero there is nothing to divide by, and the share counts as full: fill 1,
    // indicator on Max, colour at the green end.
    c->SetTotal(0);
    c->SetValue(3);
    EXPECT_FLOAT_EQ(c->barImage->fillAmount(), 1);
    EXPECT_NEAR(c->indicator->transform().position().x, 200, 1e-4);
    EXPECT_NEAR(c->barImage->color().g, 1, 1e-4);
}

TEST_F(CounterWidgetsTest, ProgressBarShowsTheCappedCountAndGrowsInThreeSeconds) {
    struct Case {
        int32_t required, completed, additional;
        std::string shown;
        float from, to;
    };
    // The first case goes from 4 of 10 to 7 of 10, a width of 80 growing to 140. In the second 8 +
    // 5 = 13 is capped at 10, and in the third the count is past the goal from the start, so the
    // width stays at 200.
    for (const Case& k : {Case{10, 4, 3, "7", 0.4f, 0.7f}, Case{10, 8, 5, "10", 0.8f, 1.f},
                          Case{10, 12, 0, "10", 1.f, 1.f}}) {
        auto* bar = Make<ProgressBar>("Progress", [&](GameObject& o, ProgressBar& p) {
            p.requiredCountText = Label("Required", &o)->handle<engine::Text>();
            p.completedCountText = Label("Completed", &o)->handle<engine::Text>();
            GameObject* fill = GameObject::Create("Fill", &o);
            auto* r = fill->AddComponent<engine::RectTransform>();
            r->SetSizeDelta({200, 20});
            p.progressBarParentRekt = r->handle<engine::RectTransform>();
        });
        EXPECT_EQ(bar->startWidth, 200);
        bar->Init(k.required, k.completed, k.additional);
        EXPECT_EQ(bar->requiredCountText->text(), std::to_string(k.required));
        EXPECT_EQ(bar->completedCountText->text(), k.shown);
        auto width = [bar] { return bar->progressBarParentRekt->sizeDelta().x; };
        EXPECT_FLOAT_EQ(width(), 200 * k.from);
        // 90 frames of 1/60 second are half of the three seconds. Widths are rounded to whole
        // units on the way, hence the slack of 0.5 in the bounds.
        Frames(90, 1.0 / 60);
        EXPECT_GT(width() + 0.5f, 200 * k.from);
        EXPECT_LE(width(), 200 * k.to + 0.5f);
        EXPECT_EQ(width(), std::round(width()));
        // Makes 181 frames in all, one more than three seconds need, so that small errors in the
        // summed time cannot leave the bar short of its end.
        Frames(91, 1.0 / 60);
        EXPECT_FLOAT_EQ(width(), 200 * k.to);
        EXPECT_EQ(bar->progressBarParentRekt->sizeDelta().y, 20);
        GameObject::Destroy(&bar->gameObject());
        // A frame lets the destruction take effect before the next case builds its own "Progress".
        Frames(1);
    }
}

TEST_F(CounterWidgetsTest, ToggleChangesItsStateOnlyWhenTheSwitchAnimationEnds) {
    GameObject* o = engine::Templates::Instantiate(CustomToggleButton::TemplateName, canvas);
    // The path lookups and the driver's clicks find the toggle by this name.
    o->SetName("Toggle");
    auto* toggle = o->GetComponent<CustomToggleButton>();
    int ons = 0, offs = 0;
    toggle->Init([&] { ++ons; }, [&] { ++offs; }, true);
    // At once at the end of its "on" state: the knob already sits on the right.
    Frames(1);
    EXPECT_EQ(toggle->animator->GetCurrentAnimatorStateInfo().name, "ToggleButtonOn");
    EXPECT_NEAR(GameObject::FindPath("Canvas/Toggle/Knob")->transform().localPosition().x, 26, 1e-3);

    // A cast to a reference throws if the audio device is not a recorder. Clearing it then leaves
    // just the sounds of the click below.
    auto& recorder = dynamic_cast<engine::AudioRecorder&>(engine::Audio::device());
    recorder.Clear();
    ASSERT_TRUE(driver->Click("Canvas/Toggle"));
    EXPECT_EQ(recorder.Played(), std::vector<std::string>{"FX/Sounds/Click1"});
    EXPECT_FALSE(toggle->button->IsInteractable());
    EXPECT_EQ(toggle->animator->GetCurrentAnimatorStateInfo().name, "ToggleButtonOff");
    // The click starts the animation and locks the button at once, but the logical state stays
    // "on" until the animation has ended.
    EXPECT_TRUE(toggle->IsToggleTurnedOn());
    driver->Click("Canvas/Toggle");  // ignored: the switch is still moving
    Frames(6);
    EXPECT_TRUE(toggle->IsToggleTurnedOn());
    EXPECT_EQ(offs, 0);
    // After 18 frames in all the switch has finished: state, lock and callback change together.
    // The 30 frames that follow show that the callback does not come again.
    Frames(12);
    EXPECT_FALSE(toggle->IsToggleTurnedOn());
    EXPECT_TRUE(toggle->button->IsInteractable());
    EXPECT_EQ(offs, 1);
    EXPECT_EQ(ons, 0);
    Frames(30);
    EXPECT_EQ(offs, 1);

    // Without callbacks it still switches.
    toggle->Init(nullptr, nullptr, false);
    // Calls the handler directly, with both callbacks empty.
    toggle->ButtonPress();
    Frames(30);
    EXPECT_TRUE(toggle->IsToggleTurnedOn());
}

TEST_F(CounterWidgetsTest, TabButtonShowsItsContentAndIcon) {
    auto on = std::make_shared<engine::Sprite>(), off = std::make_shared<engine::Sprite>();
    GameObject* content = GameObject::Create("Content", canvas);
    auto* tab = Make<KTabButton>("Tab", [&](GameObject& o, KTabButton& t) {
        t.enabledIcon = on;
        t.disabledIcon = off;
        t.tabIcon = o.AddComponent<engine::Image>()->handle<engine::Image>();
        t.tabContent = content->handle();
    });
    // Before any activation the tab already shows its disabled icon. Both sprites are blank, so
    // the checks compare which object is shown and not its picture.
    EXPECT_EQ(tab->tabIcon->sprite(), off);
    tab->ActivateTab();
    EXPECT_TRUE(content->activeSelf());
    EXPECT_EQ(tab->tabIcon->sprite(), on);
    tab->DeactivateTab();
    EXPECT_FALSE(content->activeSelf());
    EXPECT_EQ(tab->tabIcon->sprite(), off);
}

TEST_F(CounterWidgetsTest, WidgetsRenderHeadless) {
    FlipCounter* flip = Flip(2048);
    flip->transform().SetLocalPosition({-80, 80, 0});
    GameObject* toggleOn = engine::Templates::Instantiate(CustomToggleButton::TemplateName, canvas);
    toggleOn->GetComponent<CustomToggleButton>()->Init(nullptr, nullptr, true);
    toggleOn->transform().SetLocalPosition({-80, -20, 0});
    GameObject* toggleOff = engine::Templates::Instantiate(CustomToggleButton::TemplateName, canvas);
    toggleOff->GetComponent<CustomToggleButton>()->Init(nullptr, nullptr, false);
    toggleOff->transform().SetLocalPosition({60, -20, 0});
    auto* bar = Make<ProgressBar>("Progress", [&](GameObject& o, ProgressBar& p) {
        o.transform().SetLocalPosition({0, -100, 0});
        GameObject* fill = GameObject::Create("Fill", &o);
        auto* r = fill->AddComponent<engine::RectTransform>();
        r->SetSizeDelta({300, 24});
        fill->AddComponent<engine::Image>()->SetColor(Color{1, 0.7f, 0.1f, 1});
        // The two count texts are left unset, so Init also has to work for a bar without labels.
        p.progressBarParentRekt = r->handle<engine::RectTransform>();
    });
    bar->Init(10, 4, 3);
    Frames(200);
    EXPECT_EQ(Shown(*flip), "2048");
    std::filesystem::create_directories("widget-render");  // written in the test's working folder
    EXPECT_TRUE(backend->SaveScreenshot("widget-render/counters.png"));
    Draw();
    // The "on" switch shows its green fill; the "off" one its grey track.
    EXPECT_TRUE(Near(PixelAt(200 - 80 - 10, 150 - 20), engine::Color32{77, 204, 89, 255}, 20));
    EXPECT_TRUE(Near(PixelAt(200 + 60 + 10, 150 - 20), engine::Color32{89, 89, 107, 255}, 20));
}

}  // namespace
