/*
 * Drives the shell's popups headless through a popup controller: a test shows a popup by its type
 * with a list of positional parameters, takes the component on top of the stack, presses its
 * buttons and steps frames. The fixture registers the system templates and adds two bare popups,
 * one with an Animator and one without, to tell what the timeline does from what the base class
 * does. Sounds are read back from an audio recorder and complaints from the log. A press on a
 * close button takes the popup out at the end of its closing timeline, so those checks follow
 * Frames(30), half a second, while Hide and ClosePopupByType are checked with no frame between. A
 * few tests towards the end do without the controller and build their object by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/InfoPopupUtil.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/VibrationManager.h"
#include "shell/popups/KGoldBar.h"
#include "shell/popups/KInGameResourceGO.h"
#include "shell/popups/KPopupBlocker.h"
#include "shell/popups/KPopupExitGame.h"
#include "shell/popups/KPopupInfo.h"
#include "shell/popups/KPopupLoading.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PopupBase.h"
#include "shell/popups/PopupDefaultDialogue.h"
#include "shell/popups/PlayAnimationAfter.h"
#include "shell/popups/PopupInitialFade.h"
#include "shell/popups/PopupSoundSettings.h"
#include "shell/popups/PopupTutorialSpotlight.h"
#include "shell/popups/SystemPopups.h"
#include "support/EngineFixture.h"
#include "support/TempStore.h"

using Manager = KSingletonePopupController;
using PopupType = Manager::PopupType;
using InfoType = KPopupInfo::InfoType;

namespace {

// A PopupBase of its own type, with or without the default timelines.
class BasePopup : public PopupBase {
public:
    // Answers from a field, so that one class can stand behind both templates; the one without an
    // Animator changes the field to PopupChapters when it is built.
    PopupType popupType() const override { return type; }
    PopupType type = PopupType::PopupQuests;
    // Notes which timeline state was current when the popup was told that it is back in front.
    void AfterHidden() override { stateAtAfterHidden = StateName(); }
    // The state is read before the base's OnShow runs. A state of PopupDefault_in therefore means
    // that the opening had been started by the time of the call, not by the call itself.
    void OnShow(const Parameters& params) override {
        stateAtShow = StateName();
        PopupBase::OnShow(params);
    }
    // Gives an empty string for a popup without an Animator, so both templates can be asked.
    std::string StateName() const {
        auto* a = gameObject().GetComponent<engine::Animator>();
        return a ? a->GetCurrentAnimatorStateInfo().name : "";
    }
    std::string stateAtShow, stateAtAfterHidden;
};

// The default member initialisers run before the constructor body, in the order of declaration, so
// the recorder is installed before the controller is created. Templates and texts are shared
// between tests, which is why the destructor takes back what was set here.
class SystemPopupsTest : public testsupport::EngineTest {
protected:
    SystemPopupsTest() {
        SystemPopups::RegisterTemplates();
        // Builds both templates with one lambda: PopupQuests gets an Animator with the default
        // controller, PopupChapters gets none and has to report its own type.
        for (auto [name, animated] : {std::pair{"PopupQuests", true}, std::pair{"PopupChapters", false}})
            engine::Templates::Register(name, [animated](engine::GameObject& root) {
                if (animated) root.AddComponent<engine::Animator>()->LoadController("PopupDefault");
                auto* popup = root.AddComponent<BasePopup>();
                if (!animated) popup->type = PopupType::PopupChapters;
                auto* close = engine::GameObject::Create("Close", &root)->AddComponent<engine::Button>();
                // Stands for a listener that came with the template. The counter has to stay at 0
                // after a press, which shows that the popup puts its own closing in place of such
                // listeners.
                close->onClick.AddListener([] { ++templateClicks; });
                popup->closeButton = close->handle<engine::Button>();
            });
        KLocalization::SetTexts("EN", {{"scene_load_loading", "Loading"}, {"minutes", "m"}});
        auto* object = engine::GameObject::Create("PopupController");
        manager = object->AddComponent<Manager>();
        templateClicks = 0;
    }
    ~SystemPopupsTest() override {
        // The app goes first, with the popups living in it, while the recorder and the templates
        // still exist. Closing the audio earlier would leave live objects next to a closed
        // recorder.
        app.reset();
        engine::Audio::Close();
        // Just the two names registered by this fixture itself are taken back.
        engine::Templates::Unregister("PopupQuests");
        engine::Templates::Unregister("PopupChapters");
        KLocalization::SetTexts("EN", {});
    }
    // Gives null when the stack is empty, when the object of the top popup is gone, or when that
    // object has no T. A popup lying under another one cannot be reached this way.
    template <class T>
    T* Top() const {
        auto top = manager->popupStack.Top();
        auto* object = top ? top->popupObject.get() : nullptr;
        return object ? object->GetComponent<T>() : nullptr;
    }

    testsupport::TempStore store;
    engine::AudioRecorder& recorder = engine::Audio::InstallRecorder();
    Manager* manager = nullptr;
    // Static so that the template's listener, which captures nothing, can raise it. The value
    // would carry over from test to test, hence the reset in the constructor.
    static inline int templateClicks = 0;
};

}  // namespace

// ---- The base ------------------------------------------------------------------------------------

TEST_F(SystemPopupsTest, TheBaseOpensWithItsTimelineAndItsCloseButtonOnlyCloses) {
    manager->ShowPopupNow(PopupType::PopupQuests);
    auto* popup = Top<BasePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->stateAtShow, "PopupDefault_in");

    // Invoking the button closes in two steps: the sound and the switch to PopupDefault_out come
    // with the press, and the popup stays on the stack until that timeline ends.
    popup->closeButton->onClick.Invoke();
    EXPECT_EQ(templateClicks, 0);
    EXPECT_EQ(popup->StateName(), "PopupDefault_out");
    EXPECT_EQ(recorder.Played().back(), "FX/Sounds/PopupClose");
    // The end of the closing timeline takes it out.
    Frames(30);
    EXPECT_FALSE(manager->IsAnyPopupOpened());

    // Each comeback plays the opening again before it is told.
    manager->ShowPopupNow(PopupType::PopupQuests);
    Frames(30);
    // The loading popup covers the first one, and HidePopup takes it away again, which brings the
    // first back and calls its AfterHidden.
    manager->ShowPopupNow(PopupType::PopupLoading);
    manager->HidePopup();
    // Fetched again because the earlier pointer belongs to the instance that was closed above.
    popup = Top<BasePopup>();
    EXPECT_EQ(popup->stateAtAfterHidden, "PopupDefault_in");
}

// The end of the closing timeline is what removes a popup after Close. Without an Animator there
// is no such end, so Close gives just the sound, and Hide is needed to take the popup off the
// stack.
TEST_F(SystemPopupsTest, CloseWithoutATimelinePlaysTheSoundAndLeavesThePopupOpen) {
    manager->ShowPopupNow(PopupType::PopupChapters);
    Top<BasePopup>()->Close();
    Frames(30);
    EXPECT_EQ(recorder.Played().back(), "FX/Sounds/PopupClose");
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupChapters));
    Top<BasePopup>()->Hide();
    EXPECT_FALSE(manager->IsAnyPopupOpened());
}

// ---- The loading popup ---------------------------------------------------------------------------

TEST_F(SystemPopupsTest, TheLoadingPopupRemovesItselfInItsTwoFormsAndStaysWithoutParameters) {
    // Both frame counts are measured from the moment of showing. A framesGone of -1 marks a case
    // in which the popup has to stay.
    struct Case {
        const char* name;
        KPopup::Parameters params;
        int framesStillUp;  // at 1/60 s a frame
        int framesGone;
    };
    // The first parameter names the form and the second is its argument. A condition that holds
    // removes the popup within one frame. One that never holds is given up after about five
    // seconds: still up at frame 290 (4.83 s), gone by 310 (5.17 s). Two ad seconds are 120
    // frames, checked at 115 and 125. In the wrong shape a float stands where an int32_t is
    // expected, and the popup stays as if it had no parameters.
    const Case cases[] = {
        {"condition already true", {std::string("UntilCondition"), std::function<bool()>([] { return true; })}, 0, 1},
        {"condition never true", {std::string("UntilCondition"), std::function<bool()>([] { return false; })}, 290, 310},
        {"rewarded ad seconds", {std::string("FromRewardedAd"), int32_t{2}}, 115, 125},
        {"no parameters", {}, 600, -1},
        {"wrong shape", {std::string("FromRewardedAd"), 2.0f}, 600, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->ShowPopupNow(PopupType::PopupLoading, c.params);
        ASSERT_NE(Top<KPopupLoading>(), nullptr);
        Frames(c.framesStillUp);
        EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupLoading));
        if (c.framesGone >= 0) {
            // Steps just the remainder, since framesGone counts from the start: 310 - 290 = 20
            // frames for the condition that never holds.
            Frames(c.framesGone - c.framesStillUp);
            EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupLoading));
        }
        // The cases without a usable form leave the popup up, so it is cleared here to let the
        // next case start from an empty stack.
        manager->HideAllPopups();
        manager->ClosePopupByType(PopupType::PopupLoading);
        Frames(1);
    }
}

TEST_F(SystemPopupsTest, TheLoadingPopupShowsItsTextWithRunningDots) {
    manager->ShowPopupNow(PopupType::PopupLoading);
    auto* loading = Top<KPopupLoading>();
    std::vector<std::string> seen;
    // The text is sampled before each wait, at 0, 0.5, 1 and 1.5 seconds, so one dot is added
    // every 30 frames and the first sample has none.
    for (int i = 0; i < 4; ++i) {
        seen.push_back(loading->loadingText->text());
        Frames(30);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading..."}));
    // With this off, the back key does not close the popup.
    EXPECT_FALSE(loading->canBeClosed);
}

// The popup's timer asks for the top of the stack to be closed, not for itself by type. One second
// is 60 frames, so within 70 the timer has run out, the popup shown over it is gone and the
// loading popup is still there. Code that shows something over a timed loading popup has to reckon
// with that.
TEST_F(SystemPopupsTest, TheLoadingPopupsSelfRemovalClosesWhateverIsOnTop) {
    manager->ShowPopupNow(PopupType::PopupLoading, {std::string("FromRewardedAd"), int32_t{1}});
    manager->ShowPopupOver(PopupType::PopupChapters);
    Frames(70);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupLoading));
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupChapters));
}

// ---- The info popup ------------------------------------------------------------------------------

TEST_F(SystemPopupsTest, TheInfoPopupsPictureAndButtonsFollowItsKind) {
    struct Case {
        InfoType kind;
        // A pointer to member, because the table is written before a popup exists; it is resolved
        // against each shown instance further down.
        engine::SpritePtr KPopupInfo::*picture;  // nullptr: the template's
        // A question shows the yes and no buttons in place of OK.
        bool question;
        bool backKeyCloses;
    };
    // ARE_YOU_SURE is the one kind here that asks a question, and the one that refuses the back
    // key, so the player has to choose. The value 42 matches no enumerator listed here and gets
    // the happy picture and a plain OK button.
    const Case cases[] = {
        {InfoType::INFO, &KPopupInfo::happyLiora, false, true},
        {InfoType::GOOD, &KPopupInfo::happyLiora, false, true},
        {InfoType::PURCHASE, nullptr, false, true},
        {InfoType::BAD, &KPopupInfo::sadLiora, false, true},
        {InfoType::PURCHASE_CANCELED, &KPopupInfo::purchaseFailed, false, true},
        {InfoType::ARE_YOU_SURE, &KPopupInfo::sadLiora, true, false},
        {InfoType::NETWORK, &KPopupInfo::noNetwork, false, true},
        {static_cast<InfoType>(42), &KPopupInfo::happyLiora, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // The parameters go by position: title, message, kind, yes action, no action. The message
        // may be a number, and the int32_t 7 is shown as the text "7".
        manager->ShowPopupNow(PopupType::PopupInfo,
                              {std::string("Title"), int32_t{7}, c.kind, std::function<void()>([] {}),
                               std::function<void()>([] {})});
        auto* info = Top<KPopupInfo>();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->title->text(), "Title");
        EXPECT_EQ(info->info->text(), "7");
        // The template shows the happy picture until a kind changes it.
        const engine::SpritePtr expected = c.picture ? info->*(c.picture) : info->happyLiora;
        EXPECT_EQ(info->infoImage->sprite(), expected);
        EXPECT_EQ(info->okPopupButton->gameObject().activeSelf(), !c.question);
        EXPECT_EQ(info->yesButton->gameObject().activeSelf(), c.question);
        EXPECT_EQ(info->noButton->gameObject().activeSelf(), c.question);
        EXPECT_EQ(info->canBeClosed, c.backKeyCloses);
        // The result is checked with no frame between, so the back key takes the popup out at
        // once, unlike the close button, which waits for the timeline.
        manager->BackButtonClicked();
        EXPECT_EQ(manager->IsAnyPopupOpened(), !c.backKeyCloses);
        // The question is still open after the back key and would otherwise be lying under the
        // next case.
        manager->HideAllPopups();
        Frames(1);
    }
}

// The number of parameters decides whether the actions are wired to the buttons: with four the yes
// action is merely stored, with five both actions run, and with three a question logs a complaint.
TEST_F(SystemPopupsTest, TheInfoPopupsActionsRunOnlyWithFiveParameters) {
    int yes = 0, no = 0;
    std::function<void()> onYes = [&] { ++yes; }, onNo = [&] { ++no; };

    // Four: the yes action is kept but OK only closes.
    manager->ShowPopupNow(PopupType::PopupInfo, {std::string("t"), std::string("m"), InfoType::GOOD, onYes});
    auto* info = Top<KPopupInfo>();
    EXPECT_TRUE(static_cast<bool>(info->yesAction));
    // OK starts the closing timeline without touching the stored action, so the counter is still 0
    // once the popup has gone.
    info->okPopupButton->onClick.Invoke();
    Frames(30);
    EXPECT_EQ(yes, 0);
    EXPECT_FALSE(manager->IsAnyPopupOpened());

    // Five: the close button runs the no action after closing.
    manager->ShowPopupNow(PopupType::PopupInfo, {std::string("t"), std::string("m"), InfoType::ARE_YOU_SURE, onYes, onNo});
    Top<KPopupInfo>()->closeButton->onClick.Invoke();
    // Already 1 before a frame has run: the action comes with the press, while the popup itself
    // leaves at the end of the timeline.
    EXPECT_EQ(no, 1);
    Frames(30);
    EXPECT_FALSE(manager->IsAnyPopupOpened());
    manager->ShowPopupNow(PopupType::PopupInfo, {std::string("t"), std::string("m"), InfoType::ARE_YOU_SURE, onYes, onNo});
    Top<KPopupInfo>()->yesButton->onClick.Invoke();
    EXPECT_EQ(yes, 1);
    // Still the 1 from the close button above, so yes has not run the no action as well.
    EXPECT_EQ(no, 1);
    Frames(30);

    // A question without its two actions says so and closes on every button.
    EXPECT_EQ(log.CountContaining("requires 5 parameter"), 0);
    manager->ShowPopupNow(PopupType::PopupInfo, {std::string("t"), std::string("m"), InfoType::ARE_YOU_SURE});
    // The message names the kind and the number of parameters that came, here title, message and
    // kind. The count was 0 just before, so this line belongs to this show and not to the complete
    // questions above.
    EXPECT_EQ(log.CountContaining("InfoType.ARE_YOU_SURE requires 5 parameter! There are only 3."), 1);
    Top<KPopupInfo>()->noButton->onClick.Invoke();
    Frames(30);
    EXPECT_FALSE(manager->IsAnyPopupOpened());
}

TEST_F(SystemPopupsTest, TheConnectionProblemIsTheRealInfoPopup) {
    KLocalization::SetTexts("EN", {{"failed", "Failed"}, {"connection_problem", "No connection."}});
    // No controller is passed in, so the helper has to find the running one by itself.
    InfoPopupUtil::ShowConnectionProblem();
    auto* info = Top<KPopupInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->title->text(), "Failed");
    EXPECT_EQ(info->info->text(), "No connection.");
    // The picture is the sad one, as for the BAD kind, and not the noNetwork picture that the
    // NETWORK kind would show.
    EXPECT_EQ(info->infoImage->sprite(), info->sadLiora);
    // A tap on the fader closes it like its close button.
    info->gameObject().FindChild("BlackFader")->GetComponent<engine::Button>()->Press();
    Frames(30);
    EXPECT_FALSE(manager->IsAnyPopupOpened());
}

// ---- The blocker and the quit popup ----------------------------------------------------------------

TEST_F(SystemPopupsTest, TheBlockerClosesAfterItsTimeAndThenRunsItsAction) {
    std::vector<std::string> order;
    // Zero seconds still do not close the popup during the show itself: it is open right after the
    // call and gone within the next two frames.
    manager->ShowPopupNow(PopupType::PopupBlocker,
                          {0.0f, std::function<void()>([&] {
                               // Writes down whether the blocker is still on the stack when its
                               // action runs. "closed" means that the removal came first, so the
                               // action can show a popup of its own without the blocker in its
                               // way.
                               order.push_back(manager->IsPopupOpened(PopupType::PopupBlocker) ? "open" : "closed");
                           })});
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupBlocker));
    Frames(2);
    EXPECT_EQ(order, std::vector<std::string>{"closed"});

    // A second parameter of another type is passed over, and the seconds count all the same: 0.5 s
    // is 30 frames, so the blocker is up after 20 and gone after 40.
    manager->ShowPopupNow(PopupType::PopupBlocker, {0.5f, std::string("not an action")});
    Frames(20);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupBlocker));
    Frames(20);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupBlocker));

    // Without seconds it stays, and the back key cannot close it.
    manager->ShowPopupNow(PopupType::PopupBlocker);
    // Five seconds, ten times the longest time used above, to show that no default time applies.
    Frames(300);
    manager->BackButtonClicked();
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupBlocker));
}

// Tries No, a tap on the popup's body and OK in turn. The flag is still false right after the
// press on OK, which also shows that neither of the other two had asked for the end of the run.
TEST_F(SystemPopupsTest, TheQuitPopupEndsTheRunOrStays) {
    manager->ShowPopupNow(PopupType::PopupExitGame, {}, true);
    auto* exit = Top<KPopupExitGame>();
    ASSERT_NE(exit, nullptr);
    exit->noPopupButton->onClick.Invoke();
    Frames(30);
    EXPECT_FALSE(manager->IsAnyPopupOpened());
    EXPECT_FALSE(app->quitRequested());

    // A tap anywhere on it is a tap on its close button.
    manager->ShowPopupNow(PopupType::PopupExitGame, {}, true);
    // The popup's root object carries a Button of its own, which is what makes its whole area
    // react to a tap.
    ASSERT_NE(Top<KPopupExitGame>()->gameObject().GetComponent<engine::Button>(), nullptr);
    Top<KPopupExitGame>()->gameObject().GetComponent<engine::Button>()->Press();
    Frames(30);
    EXPECT_FALSE(manager->IsAnyPopupOpened());

    manager->ShowPopupNow(PopupType::PopupExitGame, {}, true);
    Top<KPopupExitGame>()->okPopupButton->onClick.Invoke();
    EXPECT_FALSE(app->quitRequested());  // at the end of the closing timeline
    Frames(30);
    EXPECT_TRUE(app->quitRequested());
    EXPECT_FALSE(manager->IsAnyPopupOpened());
}

// ---- The question dialogue --------------------------------------------------------------------------

TEST_F(SystemPopupsTest, TheQuestionDialogueShowsTheButtonsItWasGiven) {
    using Popups::PopupDefaultDialogueParams;
    int okClicks = 0, closes = 0;
    // Each action that is set brings its button, and a button without an action is hidden. Here
    // that leaves OK, with the label from OnOkTxt.
    PopupDefaultDialogueParams onlyOk;
    onlyOk.Title = "Sure?";
    onlyOk.OnOk = [&] { ++okClicks; };
    onlyOk.OnOkTxt = "Yes";
    onlyOk.OnClose = [&] { ++closes; };
    // The whole struct travels as a single parameter. With nothing else on the stack,
    // ShowPopupLater shows the popup straight away, so it can be fetched in the next line.
    manager->ShowPopupLater(PopupType::PopupDefaultDialogue, {onlyOk}, true);
    auto* dialogue = Top<Popups::PopupDefaultDialogue>();
    ASSERT_NE(dialogue, nullptr);
    EXPECT_TRUE(dialogue->okButton->gameObject().activeSelf());
    EXPECT_EQ(dialogue->okButtonTxt->text(), "Yes");
    for (auto* hidden : {dialogue->cancelButton.get(), dialogue->adButton.get(), dialogue->buyButton.get()})
        EXPECT_FALSE(hidden->gameObject().activeSelf());
    // The gold amount belongs to buying and is hidden together with the buy button.
    EXPECT_FALSE(dialogue->GoldAmountRoot->activeSelf());
    dialogue->okButton->onClick.Invoke();
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(manager->IsAnyPopupOpened());  // its action closes it when it should

    dialogue->closeButton->onClick.Invoke();
    // OnClose runs with the press. It is checked again after the timeline has ended, since the
    // removal must not run it a second time.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(dialogue->gameObject().GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().name, "PopupDefault_out");
    Frames(30);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(manager->IsAnyPopupOpened());

    PopupDefaultDialogueParams buy;
    buy.OnBuy = [] {};
    buy.OnClose = [&] { ++closes; };
    // An action that closes the dialogue itself, by type. This removes it at once and does not go
    // through the close button, so OnClose is not run and the counter stays at 1.
    buy.OnOk = [&] { Manager::Instance()->ClosePopupByType(PopupType::PopupDefaultDialogue); };
    manager->ShowPopupLater(PopupType::PopupDefaultDialogue, {buy}, true);
    dialogue = Top<Popups::PopupDefaultDialogue>();
    EXPECT_TRUE(dialogue->buyButton->gameObject().activeSelf());
    EXPECT_TRUE(dialogue->GoldAmountRoot->activeSelf());
    dialogue->okButton->onClick.Invoke();
    EXPECT_FALSE(manager->IsAnyPopupOpened());
    EXPECT_EQ(closes, 1);

    // Without parameters the template stays as it was made.
    manager->ShowPopupLater(PopupType::PopupDefaultDialogue, {}, true);
    dialogue = Top<Popups::PopupDefaultDialogue>();
    for (auto* shown : {dialogue->okButton.get(), dialogue->cancelButton.get(), dialogue->adButton.get(),
                        dialogue->buyButton.get()})
        EXPECT_TRUE(shown->gameObject().activeSelf());
}

// ---- Sound settings, the gold bar and the chest reward -------------------------------------------

TEST_F(SystemPopupsTest, SoundSettingsShowTheStoredSwitchesAndStoreTheirChanges) {
    auto* audio = KSingletoneAudioController::Create();
    // The stored switches say "off" and the toggles say "on", so each value is turned round on its
    // way to the screen: sound off is shown as isOn() false, music not off as true.
    KSingletoneAudioController::SetIsSoundOff(true);
    KSingletoneAudioController::SetIsMusicOff(false);
    VibrationManager::SetIsVibrationDisabled(true);
    manager->ShowPopupNow(PopupType::PopupSoundSettings);
    auto* settings = Top<PopupSoundSettings>();
    ASSERT_NE(settings, nullptr);
    // Shown as stored, and showing them stored nothing anew.
    EXPECT_FALSE(settings->soundPopupButton->isOn());
    EXPECT_TRUE(settings->musicPopupButton->isOn());
    EXPECT_FALSE(settings->vibrationButton->isOn());
    // The mute state of the audio controller already agrees with the stored switches before a
    // toggle is touched.
    EXPECT_TRUE(audio->IsSoundMuted());
    EXPECT_FALSE(audio->IsMusicMuted());
    EXPECT_TRUE(settings->soundOff->activeSelf());
    EXPECT_FALSE(settings->soundOn->activeSelf());
    EXPECT_TRUE(settings->vibrationOff->activeSelf());
    EXPECT_TRUE(KSingletoneAudioController::IsSoundOff());
    EXPECT_TRUE(settings->vibrationButton->gameObject().activeSelf()) << "hidden only on the web";

    // Each toggle is moved to the opposite of its stored value, so every check below sees a change
    // in the stored switch, and for sound and music in the mute state too.
    settings->soundPopupButton->SetIsOn(true);
    settings->musicPopupButton->SetIsOn(false);
    settings->vibrationButton->SetIsOn(true);
    EXPECT_FALSE(KSingletoneAudioController::IsSoundOff());
    EXPECT_FALSE(audio->IsSoundMuted());
    EXPECT_TRUE(settings->soundOn->activeSelf());
    EXPECT_TRUE(KSingletoneAudioController::IsMusicOff());
    EXPECT_TRUE(audio->IsMusicMuted());
    EXPECT_FALSE(VibrationManager::IsVibrationDisabled());
    EXPECT_TRUE(settings->vibrationOn->activeSelf());

    settings->okButton->onClick.Invoke();
    Frames(30);
    EXPECT_FALSE(manager->IsAnyPopupOpened());
}

TEST_F(SystemPopupsTest, TheGoldBarShinesAtRandomIntervals) {
    // Both start outside the expected range of 1.5 to 3.5, so the first sample replaces them.
    float shortest = 10, longest = 0;
    // The first two checks hold the range, the last two show that it is really used. With an even
    // spread, each end strip of 0.2 out of 2.0 catches a tenth of the samples, and 400 misses in a
    // row have a chance of about 0.9^400, next to nothing.
    for (int i = 0; i < 400; ++i) {
        const float wait = KGoldBar::NextInterval();
        shortest = std::min(shortest, wait);
        longest = std::max(longest, wait);
    }
    EXPECT_GE(shortest, 1.5f);
    EXPECT_LE(longest, 3.5f);
    EXPECT_LT(shortest, 1.7f);
    EXPECT_GT(longest, 3.3f);
}

TEST_F(SystemPopupsTest, AChestRewardShowsItsPictureNameAndAmount) {
    KLocalization::SetTexts("EN", {{"superstorm", "Superstorm"}, {"superstorm_info", "Storm!"}, {"minutes", " minutes"}});
    auto* object = engine::GameObject::Create("Reward");
    auto* reward = object->AddComponent<KInGameResourceGO>();
    engine::GameObject* picture = engine::DefaultControls::CreateImage(object, "Image", {100, 100}, engine::Color::White());
    reward->image = picture->GetComponent<engine::Image>()->handle<engine::Image>();
    // Every label starts with "as made", so an empty text later on can come only from the
    // component having cleared it.
    auto text = [&](const char* name) {
        return engine::DefaultControls::CreateText(object, name, "as made", 20)->GetComponent<engine::Text>()->handle<engine::Text>();
    };
    reward->amountText = text("Amount");
    reward->titleText = text("Title");
    reward->descriptionText = text("Description");
    // Three different shapes, so that a mixed-up picture fails the comparison.
    reward->superstormSprite = engine::Sprite::Disc();
    reward->goldSprite = engine::Sprite::Square();
    reward->infinityLivesSprite = engine::Sprite::Ring();

    struct Case {
        InGameResources kind;
        int32_t amount;
        engine::SpritePtr picture;
        const char* amountText;
        const char* title;
        const char* description;
    };
    // The amount is written as "x" and the number, 2 giving "x2". For INFINITY_LIVES the localized
    // unit follows, and its leading space comes from the text table: "x30 minutes". Gold with
    // amount 0 clears all three labels instead of showing "x0".
    const Case cases[] = {
        {InGameResources::BOOSTER1, 2, reward->superstormSprite, "x2", "Superstorm", "Storm!"},
        {InGameResources::INFINITY_LIVES, 30, reward->infinityLivesSprite, "x30 minutes", "Superstorm", "Storm!"},
        {InGameResources::GOLD, 0, reward->goldSprite, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        reward->SetRewardItemData({c.kind, c.amount});
        EXPECT_EQ(reward->image->sprite(), c.picture);
        EXPECT_EQ(reward->amountText->text(), c.amountText);
        EXPECT_EQ(reward->titleText->text(), c.title);
        EXPECT_EQ(reward->descriptionText->text(), c.description);
    }
    // The image was made 100 by 100, so the new size comes from SetRewardItemData.
    EXPECT_EQ(picture->GetComponent<engine::RectTransform>()->sizeDelta(), (engine::Vector2{430, 430}));
}

// ---- The tutorial spotlight -------------------------------------------------------------------------

TEST_F(SystemPopupsTest, TheSpotlightTakesItsParametersByPosition) {
    auto* target = engine::GameObject::Create("Target");
    target->transform().SetPosition({120, 300, 0});
    int clicks = 0;
    std::function<void()> action = [&] { ++clicks; };

    // The order is target, action, hand scale, sorting order, a flag, spot size and, optionally, a
    // vector for the hand. Without the vector the hand is mirrored in x, so scale 2 gives (-2, 2,
    // 2).
    manager->ShowPopupNow(PopupType::PopupTutorialSpotlight, {target, action, 2.0f, int32_t{0}, false, 0.0f});
    auto* spot = Top<PopupTutorialSpotlight>();
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->hand->transform().localScale(), (engine::Vector3{-2, 2, 2}));
    EXPECT_EQ(spot->gameObject().GetComponent<engine::Canvas>(), nullptr) << "order 0 keeps the template's";
    EXPECT_FLOAT_EQ(spot->spotlight->currentSpotSize, 0.12f) << "size 0 keeps the template's";
    EXPECT_EQ(spot->spotlight->spotPoint.get(), target);
    EXPECT_FALSE(spot->canBeClosed);
    // Hand and button are compared with the target's position after one frame has run.
    Frames(1);
    EXPECT_EQ(spot->hand->transform().position(), (engine::Vector3{120, 300, 0}));
    EXPECT_EQ(spot->actionButton->transform().position(), (engine::Vector3{120, 300, 0}));
    spot->actionButton->onClick.Invoke();
    EXPECT_EQ(clicks, 1);
    manager->HideAllPopups();
    Frames(1);

    manager->ShowPopupNow(PopupType::PopupTutorialSpotlight,
                          {target, action, 1.5f, int32_t{7}, true, 0.09f, engine::Vector3{1, -1, 1}});
    spot = Top<PopupTutorialSpotlight>();
    ASSERT_NE(spot->gameObject().GetComponent<engine::Canvas>(), nullptr);
    // An order other than 0 gives the popup a Canvas of its own, with sorting overridden so that
    // the order 7 counts.
    EXPECT_TRUE(spot->gameObject().GetComponent<engine::Canvas>()->overrideSorting());
    EXPECT_EQ(spot->gameObject().GetComponent<engine::Canvas>()->sortingOrder(), 7);
    EXPECT_FLOAT_EQ(spot->spotlight->currentSpotSize, 0.09f);
    // The scale is multiplied into the vector: 1.5 times (1, -1, 1) is (1.5, -1.5, 1.5).
    EXPECT_EQ(spot->hand->transform().localScale(), (engine::Vector3{1.5f, -1.5f, 1.5f}));
    manager->HideAllPopups();
    Frames(1);

    // A focus that is not a scene object fails the show, which the manager reports.
    manager->ShowPopupNow(PopupType::PopupTutorialSpotlight, {std::string("Target"), action});
    // An object named "Target" does exist, but the focus has to be the object itself and is not
    // looked up by name. The failed show leaves nothing on the stack.
    EXPECT_FALSE(manager->IsAnyPopupOpened());
    EXPECT_EQ(log.CountContaining("Failed to instantiate popup PopupTutorialSpotlight"), 1);
}

TEST_F(SystemPopupsTest, TemplateHelpersFadeInAndPlayLater) {
    auto* object = engine::GameObject::Create("Popup");
    // Kept inactive while it is put together, so that delay and animation are set before the
    // components are switched on.
    object->SetActive(false);
    auto* group = object->AddComponent<engine::CanvasGroup>();
    object->AddComponent<PopupInitialFade>();
    auto* animator = object->AddComponent<engine::Animator>();
    animator->LoadController("PopupDefault");
    auto* later = object->AddComponent<PlayAnimationAfter>();
    later->delay = 0.5f;
    later->animationToPlay = "PopupDefault_out";
    object->SetActive(true);
    // No frame has run yet: the group is invisible from the moment of activation, so the popup
    // does not flash up before it fades in.
    EXPECT_EQ(group->alpha(), 0);
    // The delay of 0.5 s is 30 frames. After 20 the opening is still the current state, after 40
    // the later animation has taken over.
    Frames(20);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "PopupDefault_in");
    Frames(20);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "PopupDefault_out");
}
