/*
 * Runs the popup manager in an engine scene with recording popups registered as templates, and
 * checks the order and states on its stack, the canvas each popup lands on and the parameters it
 * receives. ShowPopupNow finds a template by the type's name, builds the popup, puts an element on
 * popupStack and calls OnShow, while the popup's own Hide takes that element off again. Templates,
 * texts and the audio recorder are global, so the fixture sets them up and clears them for each
 * test. The manager is created on first use, which leaves room to test calls made before one
 * exists.
 */
#include "foundation/InfoPopupUtil.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Templates.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/ui/Button.h"
#include "foundation/KLocalization.h"
#include "shell/popups/KPopup.h"
#include "shell/popups/KPopupInfo.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/EngineFixture.h"
#include "support/TempStore.h"

using Popups = KSingletonePopupController;
using PopupType = Popups::PopupType;
using PopupState = Popups::PopupState;

namespace {

// Records what the manager hands it; Hide takes its own element out, as a popup does.
class RecordingPopup : public KPopup {
public:
    void OnShow(const Parameters& params) override {
        // Counted and stored before the throw, so a failing OnShow still leaves its record.
        ++shows;
        shown = params;
        if (throwOnShow) throw std::runtime_error("boom");
    }
    void Hide() override {
        ++hides;
        auto& stack = Popups::Instance()->popupStack;
        for (const auto& element : stack.elements()) {
            // Matched by object, not by type, so a popup takes out only its own element. An
            // element without an object gives null and never matches.
            if (element->popupObject.get() == &gameObject()) {
                stack.Remove(element);
                // The walk has to end here, because Remove changes the list being walked.
                break;
            }
        }
        // Comes last, since this component belongs to the object being destroyed.
        engine::GameObject::Destroy(&gameObject());
    }
    int shows = 0;
    int hides = 0;
    bool throwOnShow = false;
    Parameters shown;
};

class PopupManagerTest : public testsupport::EngineTest {
protected:
    PopupManagerTest() {
        for (auto type : {PopupType::PopupInfo, PopupType::PopupLevelPlay, PopupType::SettingsPopup}) {
            engine::Templates::Register(std::string(Popups::PopupTypeName(type)),
                                        [](engine::GameObject& root) {
                                            root.AddComponent<RecordingPopup>();
                                            // The odd depth and scale give the manager something
                                            // to correct; InstantiationFillsTheCanvasPlane checks
                                            // the result.
                                            root.transform().SetLocalPosition({3, 4, 5});
                                            root.transform().SetLocalScale({2, 2, 2});
                                        });
        }
        engine::Templates::Register("PopupMoreLives", [](engine::GameObject& root) {
            auto* popup = root.AddComponent<RecordingPopup>();
            engine::GameObject::Create("BlackFader", &root);
            auto* close = engine::GameObject::Create("Close", &root)->AddComponent<engine::Button>();
            // Of the templates here, this one alone has a close button. PopupRate has just the
            // fader, which covers the other branch of the fader test.
            popup->closeButton = close->handle<engine::Button>();
        });
        engine::Templates::Register("PopupRate", [](engine::GameObject& root) {
            root.AddComponent<RecordingPopup>();
            engine::GameObject::Create("BlackFader", &root);
        });
        engine::Templates::Register("PopupLevelFailed", [](engine::GameObject& root) {
            root.AddComponent<RecordingPopup>()->throwOnShow = true;
        });
        // The two keys that ShowConnectionProblem looks up for its title and message.
        KLocalization::SetTexts("EN", {{"failed", "Failed"}, {"connection_problem", "No connection."}});
    }

    testsupport::TempStore store;  // the audio switches are stored
    engine::AudioRecorder& recorder = engine::Audio::InstallRecorder();
    // Popups go with the app before the audio layer closes. Templates and texts would otherwise
    // still be there for later tests.
    ~PopupManagerTest() override {
        app.reset();
        engine::Audio::Close();
        for (auto name : {"PopupInfo", "PopupLevelPlay", "SettingsPopup", "PopupLevelFailed",
                          "PopupMoreLives", "PopupRate"})
            engine::Templates::Unregister(name);
        KLocalization::SetTexts("EN", {});
    }

    // Creates the manager on the first call and returns the same one afterwards. A test that needs
    // a manager for InfoPopupUtil has to call this first.
    Popups& Manager() {
        if (!manager) manager = engine::GameObject::Create("PopupController")->AddComponent<Popups>();
        return *manager;
    }
    RecordingPopup* PopupOf(const Popups::PopupStack::Element& element) {
        // Null for an element whose popup has not been built or is already destroyed.
        auto* object = element->popupObject.get();
        return object ? object->GetComponent<RecordingPopup>() : nullptr;
    }
    // Types and states from the bottom up.
    std::vector<std::pair<PopupType, PopupState>> Stack() {
        std::vector<std::pair<PopupType, PopupState>> out;
        for (const auto& e : Manager().popupStack.elements()) out.emplace_back(e->type, e->state);
        return out;
    }

    Popups* manager = nullptr;
};

}  // namespace

TEST_F(PopupManagerTest, ConnectionProblemShowsTheInfoPopupWithItsThreeParameters) {
    Manager();
    InfoPopupUtil::ShowConnectionProblem();
    ASSERT_EQ(Stack(),
              (std::vector<std::pair<PopupType, PopupState>>{{PopupType::PopupInfo, PopupState::ACTIVE}}));
    auto top = Manager().popupStack.Top();
    RecordingPopup* popup = PopupOf(top);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->shows, 1);
    std::string title, message;
    KPopupInfo::InfoType kind{};
    EXPECT_TRUE(Extensions::TryGetElementAtIndex(popup->shown, 0, title));
    EXPECT_TRUE(Extensions::TryGetElementAtIndex(popup->shown, 1, message));
    EXPECT_TRUE(Extensions::TryGetElementAtIndex(popup->shown, 2, kind));
    EXPECT_EQ(title, "Failed");
    EXPECT_EQ(message, "No connection.");
    EXPECT_EQ(kind, KPopupInfo::InfoType::BAD);
    EXPECT_EQ(popup->gameObject().parent(), Manager().rootEl.get());
    // Called without a canvas choice, the popup lands under rootEl in the old canvas. ShowPopupNow
    // puts it under rootElNew when its third argument is true.
    EXPECT_EQ(popup->gameObject().Path(), "PopupController/OldCanvas/rootEl/PopupInfo");
    EXPECT_EQ(recorder.Played(), std::vector<std::string>{"FX/Sounds/PopupOpen"});
}

TEST_F(PopupManagerTest, ConnectionProblemHidesThePopupBelowAndWithoutAManagerDoesNothing) {
    // The call returns without an error, and the problem is not kept for later: the stack further
    // down holds no trace of it.
    InfoPopupUtil::ShowConnectionProblem();  // no manager yet
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    Manager().ShowPopupNow(PopupType::PopupLevelPlay, {}, true);
    auto below = Manager().popupStack.Top();
    InfoPopupUtil::ShowConnectionProblem();
    EXPECT_EQ(Stack(),
              (std::vector<std::pair<PopupType, PopupState>>{{PopupType::PopupLevelPlay, PopupState::HIDDEN},
                                                             {PopupType::PopupInfo, PopupState::ACTIVE}}));
    // A hidden popup is only switched off; its object stays and can come back.
    EXPECT_FALSE(below->popupObject->activeSelf());
    EXPECT_EQ(below->popupObject->parent(), Manager().rootElNew.get());
}

TEST_F(PopupManagerTest, ShowNowTakesOverAnElementOfTheSameType) {
    Popups& m = Manager();
    m.ShowPopupNow(PopupType::PopupLevelPlay, {std::any(1)});
    auto a = m.popupStack.Top();
    // The type is already on top, so the call changes nothing and the new parameter 2 is dropped.
    m.ShowPopupNow(PopupType::PopupLevelPlay, {std::any(2)});  // already shown: nothing
    EXPECT_EQ(m.popupStack.Count(), 1);
    EXPECT_EQ(PopupOf(a)->shows, 1);

    m.ShowPopupNow(PopupType::SettingsPopup);
    auto b = m.popupStack.Top();
    m.ShowPopupNow(PopupType::PopupLevelPlay, {std::any(3)});
    // A comes back on top, visible, still HIDDEN and not shown again; B is hidden under it.
    EXPECT_EQ(Stack(), (std::vector<std::pair<PopupType, PopupState>>{
                           {PopupType::SettingsPopup, PopupState::HIDDEN},
                           {PopupType::PopupLevelPlay, PopupState::HIDDEN}}));
    EXPECT_EQ(m.popupStack.Top(), a);
    EXPECT_TRUE(a->popupObject->activeSelf());
    EXPECT_FALSE(b->popupObject->activeSelf());
    EXPECT_EQ(PopupOf(a)->shows, 1);
    // The popup still holds the 1 of the first call; neither 2 nor 3 was handed on.
    int32_t first = 0;
    EXPECT_TRUE(Extensions::TryGetElementAtIndex(PopupOf(a)->shown, 0, first));
    EXPECT_EQ(first, 1);
}

TEST_F(PopupManagerTest, AWaitingElementIsShownWithTheParametersItWasQueuedWith) {
    Popups& m = Manager();
    m.ShowPopupNow(PopupType::SettingsPopup);
    // A queued element: type and state, no popup object yet, its own parameters and a canvas flag
    // of true.
    auto waiting = std::make_shared<Popups::PopupStackElement>(
        Popups::PopupStackElement{PopupType::PopupLevelPlay, PopupState::INACTIVE, {}, {std::any(7)}, true});
    // Settings is taken out and pushed back after the waiting element, which puts that element
    // below it. Pushing the waiting one alone would leave it on top.
    auto shown = m.popupStack.TakeBottomMost(PopupType::SettingsPopup);
    m.popupStack.PushTop(waiting);
    m.popupStack.PushTop(shown);

    // The element's 7 wins over the 8 passed here, but the canvas choice false wins over the
    // element's true. So a queued popup keeps its parameters and takes its place from the call.
    m.ShowPopupNow(PopupType::PopupLevelPlay, {std::any(8)}, false);
    EXPECT_EQ(Stack(), (std::vector<std::pair<PopupType, PopupState>>{
                           {PopupType::SettingsPopup, PopupState::HIDDEN},
                           {PopupType::PopupLevelPlay, PopupState::ACTIVE}}));
    int32_t value = 0;
    EXPECT_TRUE(Extensions::TryGetElementAtIndex(PopupOf(waiting)->shown, 0, value));
    EXPECT_EQ(value, 7);
    // The canvas is this call's.
    EXPECT_EQ(waiting->popupObject->parent(), m.rootEl.get());
}

TEST_F(PopupManagerTest, InstantiationFillsTheCanvasPlane) {
    Manager().ShowPopupNow(PopupType::SettingsPopup);
    auto& t = Manager().popupStack.Top()->popupObject->transform();
    // Only the depth is flattened, from 5 to 0, while x and y keep the template's values. The
    // scale goes from 2 back to 1.
    EXPECT_EQ(t.localPosition(), engine::Vector3(3, 4, 0));
    EXPECT_EQ(t.localScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(t.localRotation(), 0);
}

TEST_F(PopupManagerTest, ATapOnTheFaderFiresTheCloseButtonWhileItCanBeUsed) {
    Popups& m = Manager();
    m.ShowPopupNow(PopupType::PopupMoreLives);
    auto* popup = PopupOf(m.popupStack.Top());
    int closes = 0;
    popup->closeButton->onClick.AddListener([&] { ++closes; });
    // The template adds no button to the fader, so the one found here was put there by the
    // manager.
    auto* fader = popup->gameObject().FindChild("BlackFader")->GetComponent<engine::Button>();
    ASSERT_NE(fader, nullptr);
    // With no transition the backdrop does not change its look when tapped.
    EXPECT_EQ(fader->transition, engine::Selectable::Transition::None);
    fader->Press();
    EXPECT_EQ(closes, 1);
    // The fader follows the close button's state at the time of the tap, so a popup that blocks
    // closing blocks it here as well.
    popup->closeButton->SetInteractable(false);
    fader->Press();
    EXPECT_EQ(closes, 1);

    // Without a close button the fader stays a plain backdrop.
    m.ShowPopupNow(PopupType::PopupRate);
    EXPECT_EQ(
        PopupOf(m.popupStack.Top())->gameObject().FindChild("BlackFader")->GetComponent<engine::Button>(),
        nullptr);
}

TEST_F(PopupManagerTest, APopupWhoseOnShowFailsIsReportedAndTakesItselfOut) {
    Popups& m = Manager();
    m.ShowPopupNow(PopupType::SettingsPopup);
    m.ShowPopupNow(PopupType::PopupLevelFailed);
    // The failed popup's element is gone, but Settings below was already hidden for it and stays
    // HIDDEN; the failure does not bring it back.
    EXPECT_EQ(
        Stack(),
        (std::vector<std::pair<PopupType, PopupState>>{{PopupType::SettingsPopup, PopupState::HIDDEN}}));
    // The message names the popup by its component class, not by its type, and carries the text of
    // the exception.
    EXPECT_EQ(
        log.CountContaining("Failed to instantiate popup RecordingPopup: boom", engine::LogLevel::Error), 1);
    Frames(1);
    EXPECT_EQ(engine::GameObject::FindPath("PopupController/rootEl/PopupLevelFailed"), nullptr);
}

TEST_F(PopupManagerTest, ATypeWithoutTemplateLeavesTheStackAlone) {
    Popups& m = Manager();
    m.ShowPopupNow(PopupType::SettingsPopup);
    m.ShowPopupNow(PopupType::PopupShooterShop);
    m.ShowPopupNow(PopupType::None);
    // Settings is still ACTIVE, so a missing template has to be noticed before the popup on top is
    // hidden.
    EXPECT_EQ(
        Stack(),
        (std::vector<std::pair<PopupType, PopupState>>{{PopupType::SettingsPopup, PopupState::ACTIVE}}));
    EXPECT_EQ(log.CountContaining("no template for popup type 166 PopupShooterShop", engine::LogLevel::Error),
              1);
}

// Names and numbers must stay in step, because the name picks the template. A value added in the
// middle would shift those after it, and the fixed numbers 10, 20, 208 and 209 would show it.
TEST(PopupTypeTest, NamesFollowTheNumbers) {
    EXPECT_EQ(Popups::PopupTypeName(PopupType::None), "None");
    EXPECT_EQ(Popups::PopupTypeName(PopupType::PopupInfo), "PopupInfo");
    EXPECT_EQ(static_cast<int32_t>(PopupType::SettingsPopup), 10);
    EXPECT_EQ(static_cast<int32_t>(PopupType::PopupBuyBoosters), 20);
    EXPECT_EQ(Popups::PopupTypeName(PopupType::PopupShooterShop), "PopupShooterShop");
    EXPECT_EQ(Popups::PopupTypeName(PopupType::PopupLeaveTribe), "PopupLeaveTribe");
    EXPECT_EQ(static_cast<int32_t>(PopupType::PopupLeaveTribe), 208);
    // The question mark has no number of its own in the game's table; it comes after the last.
    EXPECT_EQ(Popups::PopupTypeName(PopupType::PopupQuestionMark), "PopupQuestionMark");
    EXPECT_EQ(static_cast<int32_t>(PopupType::PopupQuestionMark), 209);
    // A number past the last type gives an empty name.
    EXPECT_EQ(Popups::PopupTypeName(static_cast<PopupType>(210)), "");
}
