// The tutorial overlay's widgets over the level's HUD and the level start popup's buttons: each
// stands over the live button, its catcher does what the button does, posts its message and
// closes the overlay, and the hand stands by the button.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/Notifier.h"
#include "foundation/messages/BoosterActivatedTutorialMessage.h"
#include "foundation/messages/ChakraChargeActivatedInTutorialMessage.h"
#include "foundation/messages/MineFieldActivatedInTutorialMessage.h"
#include "foundation/messages/PLBActivatedMessage.h"
#include "foundation/messages/PLBTutorialPopupClosedMessage.h"
#include "foundation/messages/PlayButtonPressedMessage.h"
#include "foundation/messages/RainbowClickedMessage.h"
#include "foundation/messages/RainbowRushActivatedInTutorialMessage.h"
#include "gameplay/Booster.h"
#include "gameplay/specials/boosters/PreLevelBoosterAddon.h"
#include "gameplay/specials/boosters/PreLevelBoosterButton.h"
#include "levelflow/tutorials/FeatureTutorials.h"
#include "levelflow/tutorials/PopupTutorial.h"
#include "levelflow/tutorials/TutorialManager.h"
#include "levelflow/tutorials/TutorialSignals.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "support/HUDFixture.h"

namespace {

class TutorialHudWidgetsTest : public testsupport::HUDTest {
protected:
    // The template is registered before a test can call Show, which opens the popup by its type
    // alone. Width and height default to portrait and are passed on to the HUD fixture.
    explicit TutorialHudWidgetsTest(int width = 720, int height = 1280) : HUDTest(width, height) {
        PopupTutorial::RegisterTemplate();
    }
    // The pause reasons are static, so a test that ends with its overlay still open would leave
    // the game paused for the next one. The template goes too, since each fixture registers it
    // anew.
    ~TutorialHudWidgetsTest() override {
        KMain::isGamePaused.Set(KMain::PauseReason::Tutorial, false);
        engine::Templates::Unregister("PopupTutorial");
    }

    // Two frames pass before the popup is looked up, so the widgets are measured after they have
    // been placed. Gives null if the tutorial did not come out on top; callers assert on that
    // before touching a widget.
    PopupTutorial* Show(Extensions::Parameters params) {
        KSingletonePopupController::Instance()->ShowPopupNow(PopupType::PopupTutorial, std::move(params),
                                                             true);
        Frames(2);
        return Tutorial();
    }
    // Sees the top of the stack only. Null therefore means closed or covered by another popup,
    // which is how the offer for a booster not owned can be up while this gives null.
    static PopupTutorial* Tutorial() {
        auto top = KSingletonePopupController::Instance()->popupStack.Top();
        engine::GameObject* object =
            top && top->type == PopupType::PopupTutorial ? top->popupObject.get() : nullptr;
        return object ? object->GetComponent<PopupTutorial>() : nullptr;
    }
    static engine::Vector2 OnScreen(const engine::GameObject& o) {
        return engine::RectTransformUtility::CenterOnScreen(*engine::RectTransformOf(o));
    }
    // Both corners are taken to screen points before subtracting, so the scaling of canvas and
    // parents is included and parts under different canvases can be compared. Two opposite corners
    // are enough as long as the rect is not rotated.
    static engine::Vector2 SizeOnScreen(const engine::GameObject& o) {
        const engine::RectTransform& rt = *engine::RectTransformOf(o);
        const engine::Vector2 a = engine::RectTransformUtility::LocalPointToScreenPoint(rt, rt.rect().min());
        const engine::Vector2 b = engine::RectTransformUtility::LocalPointToScreenPoint(rt, rt.rect().max());
        return {b.x - a.x, b.y - a.y};
    }
    // The mask and the catcher stand over the target, as large as it is on the screen.
    static void ExpectOver(const engine::GameObject& part, const engine::GameObject& target) {
        // Centre and size together fix the rectangle, each within half a pixel. The part must also
        // be active up its whole parent chain, or a hidden widget in the right place would pass.
        EXPECT_TRUE(part.activeInHierarchy()) << part.name();
        EXPECT_NEAR(OnScreen(part).x, OnScreen(target).x, 0.5) << part.name();
        EXPECT_NEAR(OnScreen(part).y, OnScreen(target).y, 0.5) << part.name();
        EXPECT_NEAR(SizeOnScreen(part).x, SizeOnScreen(target).x, 0.5) << part.name();
        EXPECT_NEAR(SizeOnScreen(part).y, SizeOnScreen(target).y, 0.5) << part.name();
    }
    // Taps the catcher where it shows: it, not the button under it, takes the press.
    void Tap(const engine::Button& catcher) {
        // The catcher must be the topmost object at its own centre before the tap; otherwise the
        // press could reach the live button and the test would pass for the wrong reason. A failed
        // ASSERT leaves this helper only, and the calling test runs on to its own checks.
        const engine::Vector2 at = OnScreen(catcher.gameObject());
        ASSERT_EQ(driver->TopAt(at), &catcher.gameObject());
        driver->TapAt(at);
        Frames(2);
    }
    // Where the hand stands from an anchor, in hand offsets, on the popup's plane.
    static engine::Vector2 HandFrom(const PopupTutorial& tutorial, const engine::GameObject& anchor) {
        // Compares local positions, which holds only while hand and anchor share a parent space.
        // Dividing by handOffset makes the result independent of its size: a hand at the anchor's
        // x and one handOffset higher gives (0, 1).
        const TutorialHandUI& hand = *tutorial.tutorialHandUI;
        const engine::Vector3 a = anchor.transform().localPosition();
        const engine::Vector3 h = hand.transform().localPosition();
        return {(h.x - a.x) / hand.handOffset, (h.y - a.y) / hand.handOffset};
    }
};

TEST_F(TutorialHudWidgetsTest, ABoosterStepUsesItsBoosterOnceAndTheHandStandsByIt) {
    const struct {
        const char* name;
        Extensions::Parameters signal;
        int32_t index;
        // A reference to the HUD's static flag, so the loop sets and reads the live value through
        // a const row.
        bool& firstUse;
        int32_t level;
        bool used;  // else offered
    } cases[] = {
        {"shockwave on its tutorial level",
         {ShockwaveOpenTutorialSignal{}},
         3,
         KHUD::boosterRedFirstUse,
         28,
         true},
        {"thunderbolt on its tutorial level",
         {ThunderboltOpenTutorialSignal{}},
         2,
         KHUD::boosterGreenFirstUse,
         19,
         true},
        {"superstorm on its tutorial level",
         {SuperstormOpenTutorialSignal{}},
         1,
         KHUD::boosterBlueFirstUse,
         37,
         true},
        {"superstorm not owned later on is offered",
         {SuperstormOpenTutorialSignal{}},
         1,
         KHUD::boosterBlueFirstUse,
         60,
         false},
    };
    int messages = 0;
    auto counted = CustomEventSystem::Notifier::Instance().Subscribe<BoosterActivatedTutorialMessage>(
        [&](const auto&) { ++messages; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenLevel({.number = c.level});
        LetTheMarblesIn();
        // Emptied after the level is up, so a booster found in the list after the tap can only
        // have come from what follows here.
        main->listOfCreatedBoosters.clear();
        messages = 0;
        // Set again for each row, because the tap is expected to clear it and two rows share
        // boosterBlueFirstUse.
        c.firstUse = true;
        Extensions::Parameters params = c.signal;
        params.push_back(TutorialRecords::Hand(0, 0, 0));
        PopupTutorial* tutorial = Show(params);
        ASSERT_NE(tutorial, nullptr);
        const engine::GameObject& button = hud->GetBoosterFromIndex(c.index)->gameObject();
        TutorialBoosterUI& widget = *tutorial->tutorialBoosterUI;
        ExpectOver(*widget.boosterMask, button);
        ExpectOver(widget.boosterButton->gameObject(), button);
        // The hand's anchor is the button itself; the hand stands one offset above it.
        const engine::GameObject& anchor = *tutorial->tutorialHandUI->boosterUIPosition;
        EXPECT_NEAR(OnScreen(anchor).x, OnScreen(button).x, 0.5);
        EXPECT_NEAR(OnScreen(anchor).y, OnScreen(button).y, 0.5);
        EXPECT_NEAR(HandFrom(*tutorial, anchor).x, 0, 1e-3);
        EXPECT_NEAR(HandFrom(*tutorial, anchor).y, 1, 1e-3);
        EXPECT_GT(OnScreen(tutorial->tutorialHandUI->gameObject()).y, OnScreen(button).y);

        Tap(*widget.boosterButton);
        EXPECT_EQ(Tutorial(), nullptr);
        EXPECT_EQ(messages, 1);
        EXPECT_FALSE(c.firstUse) << "the first-use flag is spent";
        EXPECT_FALSE(KMain::isGamePaused.Holds(KMain::PauseReason::Tutorial));
        // An owned booster lands in the list at once, while the superstorm row on level 60 leaves
        // it empty and opens the offer instead; the message and the spent flag are the same for
        // both.
        EXPECT_EQ(!main->listOfCreatedBoosters.empty(), c.used) << "the booster is armed in the shooter";
        // The offer must be the latest popup and carry the booster's own name, for index 1 the
        // pair of PopupBuyBoosters and "booster1". The empty check comes first because back() on
        // an empty container is undefined.
        const auto shown = PopupsShown();
        const bool offered =
            !shown.empty() &&
            shown.back() == std::make_pair(PopupType::PopupBuyBoosters, "booster" + std::to_string(c.index));
        EXPECT_EQ(offered, !c.used);
        KSingletonePopupController::Instance()->ClosePopupByType(PopupType::PopupBuyBoosters);
        // Each row opens a level of its own, so this HUD is destroyed and given a frame to go
        // before the next OpenLevel.
        engine::GameObject::Destroy(&hud->gameObject());
        Frames(1);
    }
}

TEST_F(TutorialHudWidgetsTest, TheRainbowStepArmsTheColourChangerFromTheHudsButton) {
    OpenLevel({.number = 40});
    int clicked = 0;
    auto counted =
        CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::RainbowClickedMessage>(
            [&](const auto&) { ++clicked; });
    PopupTutorial* tutorial = Show({RainbowOpenTutorialSignal{}, TutorialRecords::Hand(0, 0, 0)});
    ASSERT_NE(tutorial, nullptr);
    const engine::GameObject& button = *hud->PreLevelBooster;
    TutorialRainbowUI& widget = *tutorial->tutorialRainbowUI;
    ExpectOver(*widget.rainbowMask, button);
    ExpectOver(widget.rainbowButton->gameObject(), button);
    const engine::GameObject& anchor = *tutorial->tutorialHandUI->rainbowUIPosition;
    EXPECT_NEAR(OnScreen(anchor).x, OnScreen(button).x, 0.5);
    EXPECT_NEAR(HandFrom(*tutorial, anchor).x, -1, 1e-3);
    EXPECT_NEAR(HandFrom(*tutorial, anchor).y, 1, 1e-3);

    Tap(*widget.rainbowButton);
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_EQ(clicked, 1);
    // Arming shows in two places: the cancel button is active and the list holds exactly one
    // booster, so a tap that armed it twice would fail.
    EXPECT_TRUE(hud->CancelPreLevelBooster->gameObject().activeSelf()) << "the colour changer is armed";
    EXPECT_EQ(main->listOfCreatedBoosters.size(), 1u);
    EXPECT_FALSE(KMain::isGamePaused.Holds(KMain::PauseReason::Tutorial));
}

TEST_F(TutorialHudWidgetsTest, TheGoalStepMasksTheObjectiveAndIsReadLikeAMessage) {
    OpenLevel({.number = 40});
    PopupTutorial* tutorial = Show({ScoreOrTimerOpenTutorialSignal{}, TutorialRecords::Hand(0, 0, 0)});
    ASSERT_NE(tutorial, nullptr);
    const engine::GameObject* goal = engine::GameObject::Find("ObjectiveBase");
    ASSERT_NE(goal, nullptr);
    ExpectOver(*tutorial->tutorialScoreUI->scoreMask, *goal);
    const engine::GameObject& anchor = *tutorial->tutorialHandUI->scoreUIPosition;
    EXPECT_NEAR(OnScreen(anchor).y, OnScreen(*goal).y, 0.5);
    EXPECT_NEAR(HandFrom(*tutorial, anchor).x, -2, 1e-3);
    EXPECT_NEAR(HandFrom(*tutorial, anchor).y, -1, 1e-3);
    // Left of and below the goal, on the screen.
    EXPECT_LT(OnScreen(tutorial->tutorialHandUI->gameObject()).x, OnScreen(*goal).x);
    // No catcher is tapped in this step: the overlay stays up for 45 frames and is then closed by
    // its own close button, reached by its path, which must end the pause as a tap does.
    Frames(45);
    ASSERT_TRUE(driver->Click(tutorial->closeButton->gameObject().Path())) << driver->lastError();
    Frames(2);
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_FALSE(KMain::isGamePaused.Holds(KMain::PauseReason::Tutorial));
}

// In landscape the boosters stand in a column down the right edge.
class TutorialHudWidgetsLandscapeTest : public TutorialHudWidgetsTest {
protected:
    TutorialHudWidgetsLandscapeTest() : TutorialHudWidgetsTest(1280, 720) {}
};

TEST_F(TutorialHudWidgetsLandscapeTest, TheBoosterStepFindsTheButtonWhereverTheLayoutPutsIt) {
    OpenLevel({.number = 40});
    // Nothing is tapped here, so the overlay is still up when the test ends and the fixture's
    // destructor clears its pause.
    PopupTutorial* tutorial = Show({ThunderboltOpenTutorialSignal{}, TutorialRecords::Hand(0, 0, 0)});
    ASSERT_NE(tutorial, nullptr);
    const engine::GameObject& button = hud->GetBoosterFromIndex(2)->gameObject();
    ExpectOver(*tutorial->tutorialBoosterUI->boosterMask, button);
    const engine::GameObject& anchor = *tutorial->tutorialHandUI->boosterUIPosition;
    EXPECT_NEAR(OnScreen(anchor).x, OnScreen(button).x, 0.5);
    EXPECT_NEAR(OnScreen(anchor).y, OnScreen(button).y, 0.5);
}

// The level start popup's toggles and play button; the toggles are the live ones.
class TutorialLevelStartWidgetsTest : public TutorialHudWidgetsTest {
protected:
    // These widgets cover popup buttons rather than the level's HUD, so the addon gets a canvas of
    // its own and no level is opened. The base constructor has already registered the tutorial's
    // template by the time this runs.
    TutorialLevelStartWidgetsTest() {
        PreLevelBoosterAddon::RegisterTemplate();
        engine::GameObject* canvas = engine::GameObject::Create("LevelStart");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>()->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
        addon = engine::Templates::Instantiate(PreLevelBoosterAddon::TemplateName, canvas)
                    ->GetComponent<PreLevelBoosterAddon>();
        // Two of each let the toggles turn on; with 0 they refuse, as the last test shows. The
        // counts are set before SetupPreLevel, and that test calls it again after changing them.
        KPlayer::preLevelboosters = {2, 2, 2};
        KPlayer::unlimitedPreLevelBoostersEndTimes = {{}, {}, {}};
        addon->SetupPreLevel(42);
    }
    PreLevelBoosterAddon* addon = nullptr;
};

TEST_F(TutorialLevelStartWidgetsTest, EachStepPostsItsMessageOnceAndCloses) {
    using Widget = TutorialPreLevelButtonUI;
    const struct {
        const char* name;
        Extensions::Parameters signal;
        // A getter, not a pointer: the table is built before any popup exists, and each step gets
        // its own popup from Show.
        std::function<Widget*(PopupTutorial&)> widget;
        std::function<const engine::GameObject*()> live;  // none: the popup's fixed spot
        // Read only when live gives null. That is the play button's row, where the mask's x is
        // checked against -10 and the catcher's y against -305.
        engine::Vector3 spot;
    } cases[] = {
        {"mine field",
         {MineSignal{}},
         [](PopupTutorial& p) -> Widget* { return p.tutorialMineUI.get(); },
         [this] { return &addon->mines->gameObject(); },
         {-190, -80, 0}},
        {"rainbow rush",
         {RainbowRushSignal{}},
         [](PopupTutorial& p) -> Widget* { return p.tutorialRainbowRushUI.get(); },
         [this] { return &addon->bomb->gameObject(); },
         {-10, -80, 0}},
        {"chakra charge",
         {ChakraChargeSignal{}},
         [](PopupTutorial& p) -> Widget* { return p.tutorialChakraChargeUI.get(); },
         [this] { return &addon->chakra->gameObject(); },
         {170, -80, 0}},
        {"play button",
         {PlayButtonSignal{}},
         [](PopupTutorial& p) -> Widget* { return p.playButtonUI.get(); },
         [] { return nullptr; },
         {-10, -305, 0}},
    };
    auto& bus = CustomEventSystem::Notifier::Instance();
    int mines = 0, rush = 0, charge = 0, play = 0, toggled = 0;
    auto a = bus.Subscribe<MineFieldActivatedInTutorialMessage>([&](const auto&) { ++mines; });
    auto b = bus.Subscribe<RainbowRushActivatedInTutorialMessage>([&](const auto&) { ++rush; });
    auto c2 = bus.Subscribe<CustomEventSystem::ChakraChargeActivatedInTutorialMessage>(
        [&](const auto&) { ++charge; });
    auto d = bus.Subscribe<PlayButtonPressedMessage>([&](const auto&) { ++play; });
    auto e = bus.Subscribe<PLBActivatedMessage>([&](const auto&) { ++toggled; });
    int step = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mines = rush = charge = play = toggled = 0;
        PopupTutorial* tutorial = Show(c.signal);
        ASSERT_NE(tutorial, nullptr);
        Widget* widget = c.widget(*tutorial);
        ASSERT_NE(widget, nullptr);
        if (const engine::GameObject* live = c.live()) {
            ExpectOver(*widget->boosterMask, *live);
            ExpectOver(widget->boosterButton->gameObject(), *live);
        } else {
            EXPECT_NEAR(widget->boosterMask->transform().localPosition().x, c.spot.x, 1e-3);
            EXPECT_NEAR(widget->boosterButton->transform().localPosition().y, c.spot.y, 1e-3);
        }
        Tap(*widget->boosterButton);
        EXPECT_EQ(Tutorial(), nullptr);
        // The comparisons turn into 0 or 1, so step 1 expects {0, 1, 0, 0}. A message posted
        // twice, or by the wrong widget, breaks the match.
        EXPECT_EQ((std::vector<int>{mines, rush, charge, play}),
                  (std::vector<int>{step == 0, step == 1, step == 2, step == 3}));
        // The toggle under a booster step was chosen by its message.
        EXPECT_EQ(toggled, step < 3 ? 1 : 0);
        ++step;
    }
    // Nothing in the loop turns a toggle off again, so the three booster steps add up to three
    // stored activations.
    EXPECT_EQ(KPlayerPrefs::GetPreLevelBoostersActivated().size(), 3u);
}

}  // namespace

// The mine field's introduction over the live toggles: first only the toggle, then only the play
// button; a toggle that refuses (no mine field owned) posts nothing, and the introduction waits.
TEST_F(TutorialLevelStartWidgetsTest, TheMineFieldIntroductionShowsItsToggleThenThePlayButton) {
    FeatureTutorials::Register();
    TutorialManager* manager = TutorialManager::Create();
    ASSERT_NE(manager, nullptr);
    // Lists the widgets whose mask is active. Comparing with a list of one name checks that the
    // right widget shows and that the other three are hidden.
    auto shown = [](PopupTutorial& p) {
        const std::pair<const char*, TutorialPreLevelButtonUI*> widgets[] = {
            {"mine field", p.tutorialMineUI.get()},
            {"rainbow rush", p.tutorialRainbowRushUI.get()},
            {"chakra charge", p.tutorialChakraChargeUI.get()},
            {"play button", p.playButtonUI.get()}};
        std::vector<std::string> out;
        for (const auto& [name, widget] : widgets)
            if (widget && widget->boosterMask->activeSelf()) out.push_back(name);
        return out;
    };
    auto introduce = [] {
        // "booster5" is the name that starts the mine field's introduction; the manager answers
        // this message by making a new tutorial object.
        CustomEventSystem::Notifier::Instance().Notify(PLBTutorialPopupClosedMessage("booster5"));
    };
    introduce();
    Frames(3);
    PopupTutorial* toggle = Tutorial();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(shown(*toggle), std::vector<std::string>{"mine field"});
    Tap(*toggle->tutorialMineUI->boosterButton);
    Frames(3);
    PopupTutorial* play = Tutorial();
    ASSERT_NE(play, nullptr) << "the toggle turned the mine field on";
    EXPECT_EQ(shown(*play), std::vector<std::string>{"play button"});
    // Closed through the controller, without a tap on the catcher, and the introduction still
    // counts as finished.
    KSingletonePopupController::Instance()->ClosePopupByType(PopupType::PopupTutorial);
    Frames(2);
    EXPECT_EQ(manager->RunningTutorials(), 0u);

    SCOPED_TRACE("refused");
    KPlayer::preLevelboosters = {0, 0, 0};
    addon->SetupPreLevel(42);
    int toggled = 0;
    auto counted = CustomEventSystem::Notifier::Instance().Subscribe<PLBActivatedMessage>(
        [&](const PLBActivatedMessage&) { ++toggled; });
    introduce();
    Frames(3);
    PopupTutorial* again = Tutorial();
    ASSERT_NE(again, nullptr);
    // The tap closes the overlay even though the toggle refuses. With no message posted, the run
    // stays at its first wait, so the count is 1 here where the accepted toggle led to 0.
    Tap(*again->tutorialMineUI->boosterButton);
    Frames(3);
    EXPECT_EQ(toggled, 0) << "an owned count of 0 turns nothing on";
    EXPECT_EQ(Tutorial(), nullptr) << "no play-button step";
    EXPECT_EQ(manager->RunningTutorials(), 1u) << "the introduction keeps waiting";
}
