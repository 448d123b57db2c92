// The overlay's single-purpose widgets: where they enter the template, how their events reach
// the popup, and which signal shows which.
#include <functional>

#include "engine/GameObject.h"
#include "gameplay/KMain.h"
#include "levelflow/tutorials/PopupTutorial.h"
#include "levelflow/tutorials/TutorialSignals.h"

namespace {

// Listens to a widget's event while the popup lives; `unwire` leaves it exactly.
template <class Widget, class Owner, class... Args, class Fn>
void Wire(std::vector<std::function<void()>>& unwire, const engine::Handle<Widget>& widget,
          engine::UIEvent<Args...> Owner::*event, Fn fn) {
    // The listener is added through the member pointer, so one template serves events of differing
    // argument lists. An empty widget handle returns here and adds nothing to `unwire`, which
    // keeps one removal entry per listener actually added.
    Widget* w = widget.get();
    if (!w) return;
    const uint64_t token = (w->*event).AddListener(std::move(fn));
    // Captures the handle and not `w`, because the removal may run after the widget is gone; the
    // lookup then gives null and the entry does nothing.
    unwire.push_back([widget, event, token] {
        if (Widget* x = widget.get()) (x->*event).RemoveListener(token);
    });
}

// Looks the step's signal up by type alone and ignores its contents. `std::invoke` lets `activate`
// be either a member function pointer or a lambda taking the widget, and it runs before this
// returns, so a lambda may capture the caller's locals by reference.
template <class Signal, class Widget, class Activate>
void When(const TutorialPopupData& data, const engine::Handle<Widget>& widget, Activate activate) {
    if (!data.Has<Signal>()) return;
    if (Widget* w = widget.get()) std::invoke(activate, *w);
}

template <class Widget>
engine::Handle<Widget> Made(Widget& widget) {
    return widget.template handle<Widget>();
}

}  // namespace

// Has to run before WireWidgets and ActivateWidgets: both skip an empty handle silently, so a
// widget not assigned here would show nothing and close nothing, without any error.
void PopupTutorial::BuildWidgets(engine::GameObject& root, PopupTutorial& popup) {
    popup.secondShooterPlatform = Made(TutorialSecondShooterPlatform::Build(root));
    popup.tutorialHoleUI = Made(TutorialHoleUI::Build(root));
    popup.tutorialVizozudStandUI = Made(TutorialVizozudStandUI::Build(root));
    popup.tutorialChakraUI = Made(TutorialChakraUI::Build(root));
    popup.tutorialBoosterUI = Made(TutorialBoosterUI::Build(root));
    popup.tutorialRainbowUI = Made(TutorialRainbowUI::Build(root));
    popup.tutorialScoreUI = Made(TutorialScoreUI::Build(root));
    popup.tutorialMineUI = Made(TutorialMineUI::Build(root));
    popup.tutorialRainbowRushUI = Made(TutorialRainbowRushUI::Build(root));
    popup.tutorialChakraChargeUI = Made(TutorialChakraChargeUI::Build(root));
    popup.playButtonUI = Made(TutorialPlayButtonUI::Build(root));
    popup.monthlyPassTutorial = Made(MonthlyPass::View::MonthlyPassTutorial::Build(root));
}

// Appends to `unwire_` without clearing it. Each call therefore needs an UnwireWidgets before the
// next one, or every event would reach the popup twice.
void PopupTutorial::WireWidgets() {
    // The listeners hold a handle instead of `this`, so an event that arrives after the popup is
    // destroyed finds null and is dropped.
    const auto self = handle<PopupTutorial>();
    auto hide = [self] {
        if (PopupTutorial* popup = self.get()) popup->Close();
    };
    // This event carries the catcher that was hit, which ButtonAction needs for its shot, so it
    // can't share `hide` as the events below do.
    Wire(unwire_, tutorialVizozudStandUI, &TutorialVizozudStandUI::OnVizozudShot,
         [self](engine::Button* catcher) {
             if (PopupTutorial* popup = self.get()) popup->ButtonAction(catcher);
         });
    Wire(unwire_, secondShooterPlatform, &TutorialSecondShooterPlatform::ShooterReplacedPlatform, hide);
    Wire(unwire_, tutorialBoosterUI, &TutorialBoosterUI::OnBoosterClicked, hide);
    Wire(unwire_, tutorialRainbowUI, &TutorialRainbowUI::OnRainbowClicked, hide);
    Wire(unwire_, tutorialMineUI, &TutorialMineUI::PLBActivated, hide);
    Wire(unwire_, tutorialRainbowRushUI, &TutorialRainbowRushUI::PLBActivated, hide);
    Wire(unwire_, tutorialChakraChargeUI, &TutorialChakraChargeUI::PLBActivated, hide);
    Wire(unwire_, playButtonUI, &TutorialPlayButtonUI::PLBActivated, hide);
    using MonthlyPass::View::MonthlyPassTutorial;
    // Three events of one widget, each with its own token and its own removal entry; whichever
    // comes first closes the popup.
    Wire(unwire_, monthlyPassTutorial, &MonthlyPassTutorial::BannerClicked, hide);
    Wire(unwire_, monthlyPassTutorial, &MonthlyPassTutorial::FirstRewardClaimed, hide);
    Wire(unwire_, monthlyPassTutorial, &MonthlyPassTutorial::QuestsTabClicked, hide);
}

// Clearing the list after running it makes a second call harmless and leaves it ready for the next
// WireWidgets.
void PopupTutorial::UnwireWidgets() {
    for (const auto& leave : unwire_) leave();
    unwire_.clear();
}

// Requires `_data` to be set, as it is dereferenced unchecked. The signals are tested one by one
// and not as alternatives, so a step carrying several of them activates several widgets.
void PopupTutorial::ActivateWidgets() {
    const TutorialPopupData& data = *_data;
    KMain* level = KMain::Instance();
    // Without a running level the two hole tutorials receive this empty list, and `level` is not
    // dereferenced.
    const std::vector<engine::Handle<KLevelPath>> noPaths;
    const auto& paths = level ? level->levelPaths : noPaths;
    When<SecondShooterPlatformOpenTutorialSignal>(
        data, secondShooterPlatform, &TutorialSecondShooterPlatform::ActivateSecondShooterPlatformTutorial);
    When<TwoHolesOpenTutorialSignal>(data, tutorialHoleUI,
                                     [&](TutorialHoleUI& w) { w.ActivateTwoHolesTutorial(paths); });
    When<VizozudOpenTutorialSignal>(data, tutorialVizozudStandUI,
                                    &TutorialVizozudStandUI::ActivateVizozudTutorial);
    When<VizozudStandOpenTutoialSignal>(data, tutorialVizozudStandUI,
                                        &TutorialVizozudStandUI::ShowVizozudStandTutorial);
    When<ChakraOpenTutorialSignal>(data, tutorialChakraUI, &TutorialChakraUI::ActivateChakraTutorial);
    // The three booster signals share one widget with one mask and one catcher, so the order
    // matters when a step carries more than one. With all three present the widget is put over
    // booster 3, then 2, then 1, and stays on 1; if booster 1 is hidden, that last call returns
    // early and it stays on 2.
    When<ShockwaveOpenTutorialSignal>(data, tutorialBoosterUI, &TutorialBoosterUI::ActivateShockwaveTutorial);
    When<ThunderboltOpenTutorialSignal>(data, tutorialBoosterUI,
                                        &TutorialBoosterUI::ActivateThunderboltTutorial);
    When<SuperstormOpenTutorialSignal>(data, tutorialBoosterUI,
                                       &TutorialBoosterUI::ActivateSuperstormTutorial);
    // Leads to the same activation as ChakraOpenTutorialSignal. A step with both only places the
    // same mask over the meter a second time.
    When<ShooterAndChakraOpenTutorialSignal>(data, tutorialChakraUI,
                                             &TutorialChakraUI::ActivateChakraTutorial);
    When<RainbowOpenTutorialSignal>(data, tutorialRainbowUI, &TutorialRainbowUI::ActivateRainbowTutorial);
    When<HoleOpenTutorialSignal>(data, tutorialHoleUI,
                                 [&](TutorialHoleUI& w) { w.ActivateHoleTutorial(paths); });
    When<ScoreOrTimerOpenTutorialSignal>(data, tutorialScoreUI, &TutorialScoreUI::ActivateScoreTutorial);
    When<MineSignal>(data, tutorialMineUI, &TutorialMineUI::ActivateMineBooster);
    When<RainbowRushSignal>(data, tutorialRainbowRushUI, &TutorialRainbowRushUI::ActivateRainbowRushBooster);
    When<ChakraChargeSignal>(data, tutorialChakraChargeUI,
                             &TutorialChakraChargeUI::ActivateChakraChargeBooster);
    When<PlayButtonSignal>(data, playButtonUI, &TutorialPlayButtonUI::ActivatePlayButton);
    // These signals bring a position with them, so they are copied out with TryGet where the
    // others need only a test for presence.
    if (MonthlyPass::View::MonthlyPassTutorial* pass = monthlyPassTutorial.get()) {
        MonthlyPassBannerTutorialSignal banner;
        if (data.TryGet(banner)) pass->ActivateBannerTutorial(banner.BannerPosition);
        MonthlyPassFirstRewardTutorialSignal firstReward;
        if (data.TryGet(firstReward)) pass->ActivateFirstRewardTutorial(firstReward.FirstRewardPosition);
        MonthlyPassQuestsTabTutorialSignal questsTab;
        if (data.TryGet(questsTab)) pass->ActivateQuestsTabTutorial(questsTab.QuestsTabPosition);
    }
    // The hand stands by what the widgets found on the HUD, wherever the HUD put it.
    if (TutorialHandUI* hand = tutorialHandUI.get()) {
        // Comes after the activations because the booster widget learns its target only while
        // being activated. Read earlier, a first booster step would hand PlaceAnchors a null for
        // it. A missing widget is passed as null too.
        const TutorialBoosterUI* booster = tutorialBoosterUI.get();
        const TutorialRainbowUI* rainbow = tutorialRainbowUI.get();
        const TutorialScoreUI* score = tutorialScoreUI.get();
        hand->PlaceAnchors(booster ? booster->target() : nullptr, rainbow ? rainbow->target() : nullptr,
                           score ? score->target() : nullptr);
    }
}
