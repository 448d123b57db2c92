/*
 * Builds and runs the pass's main popup, with a milestones tab, a quests tab, a progress bar and a
 * season timer. Build makes the object tree and stores handles to its parts. OnShow copies the
 * caller's PopupData, fills the parts, wires the buttons, picks a tab and subscribes to messages
 * that change the popup while it is up. Close starts the ending, and CloseEvent, reached through
 * the animation or directly when there is no animator, hides the popup or, during onboarding,
 * starts TutorialClose, which hides it last.
 */
#include "monthlypass/MonthlyPassMainPopup.h"

#include <any>
#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/messages/HomescreenActivatePlayButtonTutorialMessage.h"
#include "levelflow/tutorials/HandTutorialData.h"
#include "monthlypass/MonthlyPassMessages.h"
#include "monthlypass/MonthlyPassQuestService.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

namespace MonthlyPass::View {

namespace ces = CustomEventSystem;
using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using engine::RectTransform;

namespace {

// Build places the parts from the panel's centre, so half of these values is an edge: the info
// button lands at (-220, 410), 40 in from the top left corner at (-260, 450).
constexpr float kWidth = 520, kHeight = 900;

engine::Button* AddButton(GameObject* parent, const std::string& name, const std::string& label, engine::Vector2 size,
                          engine::Vector2 at, Color colour) {
    GameObject* o = DefaultControls::CreateButton(parent, name, label, size);
    o->GetComponent<RectTransform>()->SetAnchoredPosition(at);
    o->GetComponent<engine::Image>()->SetColor(colour);
    return o->GetComponent<engine::Button>();
}

void Build(GameObject& root) {
    // Before the popup: an animator enabled after it would start over and drop "OpenPopup".
    auto* animator = root.AddComponent<engine::Animator>();
    const bool animated = animator->LoadController("MonthlyPassMainPopup");
    auto* popup = PlainPopupPanel::MakeRoot<MonthlyPassMainPopup>(root);
    if (animated) popup->popupBaseAnimator = animator->handle<engine::Animator>();
    PlainPopupPanel look;
    look.size = {kWidth, kHeight};
    look.colour = Color::FromRGBA8(36, 40, 72);
    look.lines = {{"Title", 34, -40, 50}, {"SeasonTimer", 22, -80, 30}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    GameObject* panel = parts.panel;
    parts.lines[0]->SetText(KLocalization::Get("monthly_pass_title"));
    auto* timer = parts.lines[1]->gameObject().AddComponent<TimerUI>();
    timer->text = parts.lines[1];
    popup->timerUI = timer->handle<TimerUI>();
    popup->closeButton = PopupText::CloseButton(*panel)->GetComponent<engine::Button>()->handle<engine::Button>();

    popup->infoButton = AddButton(panel, "InfoButton", "i", {48, 48}, {-kWidth / 2 + 40, kHeight / 2 - 40},
                                  Color::FromRGBA8(70, 120, 200))
                            ->handle<engine::Button>();
    MonthlyPassProgressBar* bar = MonthlyPassProgressBar::Create(*panel, kWidth - 60);
    bar->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, kHeight / 2 - 140});
    popup->progressBar = bar->handle<MonthlyPassProgressBar>();

    popup->activatePremium = AddButton(panel, "ActivatePremiumButton", KLocalization::Get("monthly_pass_activate_premium"),
                                       {300, 52}, {0, kHeight / 2 - 210}, Color::FromRGBA8(200, 120, 30))
                                 ->handle<engine::Button>();
    // Takes the same place and size as the premium button, (0, 240) and 300 by 52. ShowPremium
    // turns one on and the other off, so they must be switched together.
    GameObject* premiumMark = DefaultControls::CreateText(panel, "PremiumActivated",
                                                          KLocalization::Get("monthly_pass_premium_active"), 26,
                                                          Color::FromRGBA8(250, 210, 80));
    premiumMark->GetComponent<RectTransform>()->SetSizeDelta({300, 52});
    premiumMark->GetComponent<RectTransform>()->SetAnchoredPosition({0, kHeight / 2 - 210});
    premiumMark->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
    premiumMark->SetActive(false);
    popup->premiumActivated = premiumMark->handle();

    // Tab headers over the content: the free and premium columns of the track.
    GameObject* content = GameObject::Create("TabContent", panel);
    auto* contentRt = content->AddComponent<RectTransform>();
    // A height of 560 around -90 covers 190 down to -370. That is 24 below the premium button,
    // whose lower edge is at 214, and 13 above the tab buttons, whose upper edge is at -383.
    contentRt->SetSizeDelta({kWidth - 20, 560});
    contentRt->SetAnchoredPosition({0, -90});
    MonthlyPassMilestonesUI* pass = MonthlyPassMilestonesUI::Create(*content, {kWidth - 20, 560});
    popup->passTab = pass->handle<MonthlyPassMilestonesUI>();
    MonthlyPassQuestsUI* quests = MonthlyPassQuestsUI::Create(*content, {kWidth - 20, 560});
    popup->questsTab = quests->handle<MonthlyPassQuestsUI>();

    engine::Button* passButton = AddButton(panel, "PassTabButton", KLocalization::Get("monthly_pass_tab_pass"), {200, 54},
                                           {-110, -kHeight / 2 + 40}, Color::FromRGBA8(60, 90, 170));
    engine::Button* questsButton = AddButton(panel, "QuestsTabButton", KLocalization::Get("monthly_pass_tab_quests"),
                                             {200, 54}, {110, -kHeight / 2 + 40}, Color::FromRGBA8(60, 90, 170));
    popup->passTabButton = passButton->handle<engine::Button>();
    popup->questsTabButton = questsButton->handle<engine::Button>();
    GameObject* badge = DefaultControls::CreateImage(&passButton->gameObject(), "CtaBadge", {24, 24},
                                                     Color::FromRGBA8(230, 40, 40));
    badge->GetComponent<RectTransform>()->SetAnchoredPosition({90, 22});
    badge->GetComponent<engine::Graphic>()->SetRaycastTarget(false);
    // The badge is shown and hidden through alpha alone, so its object stays active. Not blocking
    // raycasts leaves taps to the tab button beneath it.
    auto* group = badge->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    popup->ctaCanvasGroup = group->handle<engine::CanvasGroup>();
}

}  // namespace

void MonthlyPassMainPopup::RegisterTemplate() {
    engine::Templates::Register("MonthlyPassMainPopup", Build);
}

void MonthlyPassMainPopup::Awake() {
    PopupBase::Awake();
    // These names tie the timelines to the code: the first event announces the end of the opening,
    // the second finishes a closing that Close has started with its trigger.
    engine::AnimationEvents::Register(*this, "FinishedOpeningEvent",
                                      std::function<void()>([this] { FinishedOpeningEvent(); }));
    engine::AnimationEvents::Register(*this, "CloseEvent", std::function<void()>([this] { CloseEvent(); }));
}

engine::Animator* MonthlyPassMainPopup::PopupAnimator() { return BaseAnimator(); }

void MonthlyPassMainPopup::OnShow(const Parameters& params) {
    // The pointer form of any_cast gives null for a wrong type instead of throwing, so missing and
    // mistyped parameters both end in the logged return, with nothing below set up.
    const PopupData* data = params.empty() ? nullptr : std::any_cast<PopupData>(&params[0]);
    if (!data) {
        engine::Log::Error("MonthlyPassMainPopup: parameter 0 is not its PopupData");
        return;
    }
    _data = *data;
    // None makes the first selection play an Entry trigger. A tab left over from an earlier
    // showing could play a tab-to-tab change instead.
    _selectedTab = SelectedTab::None;
    // Read before the quests tab draws, which brings the snapshots up to the live quests.
    bool outdated = false;
    if (_data.QuestData && _data.QuestService)
        for (const auto& quest : *_data.QuestData) outdated = outdated || _data.QuestService->IsQuestStateOutdated(quest);
    if (engine::Animator* animator = PopupAnimator()) animator->SetBool("OnboardingActive", _data.OnboardingFlowInProgress);
    if (TimerUI* timer = timerUI.get()) timer->Initialize(_data.EndTime, 60, true);
    if (auto* tab = passTab.get()) tab->Initialize(_data.PassTabData);
    if (auto* tab = questsTab.get()) tab->Initialize(_data.QuestData, _data.QuestService);
    ShowPremium(_data.PremiumActivated);
    if (auto* bar = progressBar.get()) bar->Initialize(_data.ProgressBarData);

    // Old listeners go first, so showing the popup again does not run an action twice per tap. A
    // missing button is skipped, and an empty action from the caller makes the tap do nothing.
    const auto wire = [](engine::Handle<engine::Button>& handle, std::function<void()> action) {
        engine::Button* button = handle.get();
        if (!button) return;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([action = std::move(action)] {
            if (action) action();
        });
    };
    // The listeners keep a handle and look the popup up at tap time, so a tap after it is gone
    // does nothing.
    auto self = handle<MonthlyPassMainPopup>();
    wire(closeButton, [self] {
        if (auto* p = self.get()) p->Close();
    });
    wire(infoButton, _data.InfoAction);
    wire(activatePremium, _data.ActivatePremiumAction);
    wire(passTabButton, [self] {
        if (auto* p = self.get()) p->SelectPassTab();
    });
    wire(questsTabButton, [self] {
        if (auto* p = self.get()) p->SelectQuestsTab();
    });

    // Quest news wins over the caller's choice: with PassTab asked for and one quest outdated, the
    // quests tab opens. Without news, a TabToShow that is neither tab throws rather than leaving
    // the popup with no tab selected.
    if (outdated || _data.TabToShow == PopupData::TabType::QuestsTab) {
        SelectQuestsTab();
    } else if (_data.TabToShow == PopupData::TabType::PassTab) {
        SelectPassTab();
    } else {
        throw std::out_of_range("MonthlyPassMainPopup: TabToShow " +
                                std::to_string(static_cast<int32_t>(_data.TabToShow)) + " is not a tab");
    }

    _subscriptions.clear();
    auto& bus = ces::Notifier::Instance();
    _subscriptions.push_back(bus.Subscribe<ces::MonthlyPassPremiumActivatedMessage>(
        [this](const ces::MonthlyPassPremiumActivatedMessage&) { ShowPremium(true); }));
    _subscriptions.push_back(
        bus.Subscribe<ces::MonthlyPassCtaEnableMessage>([this](const ces::MonthlyPassCtaEnableMessage&) {
            // The badge calls the player to the pass tab. When that tab is already selected there
            // is nothing to call for, so the message is answered with a disable message, unless
            // the popup is closing.
            if (_selectedTab != SelectedTab::Pass) {
                if (auto* group = ctaCanvasGroup.get()) group->SetAlpha(1);
            } else if (!isClosing) {
                ces::Notifier::Instance().Notify(ces::MonthlyPassCtaDisableMessage{});
            }
        }));
    _subscriptions.push_back(
        bus.Subscribe<ces::MonthlyPassCtaDisableMessage>([this](const ces::MonthlyPassCtaDisableMessage&) {
            if (auto* group = ctaCanvasGroup.get()) group->SetAlpha(0);
        }));
    _subscriptions.push_back(bus.Subscribe<ces::MonthlyPassCloseMainPopupMessage>(
        [this](const ces::MonthlyPassCloseMainPopupMessage&) { Close(); }));
    _subscriptions.push_back(bus.Subscribe<ces::MonthlyPassActivateQuestsTabTutorialMessage>(
        [this](const ces::MonthlyPassActivateQuestsTabTutorialMessage&) { OpenQuestsTabTutorial(); }));
    _subscriptions.push_back(bus.Subscribe<ces::MonthlyPassQuestsTabClickedInTutorialMessage>(
        [this](const ces::MonthlyPassQuestsTabClickedInTutorialMessage&) {
            // Selecting comes first because it activates the tab. The flag set afterwards is then
            // used at once through RevealIfFlagged, or stays set for a later enabling if the tab
            // is not active in the hierarchy.
            SelectQuestsTab();
            if (auto* tab = questsTab.get()) {
                tab->_showQuestsOneByOneFlag = true;
                // The tab is showing already, so its enabling that reads the flag has passed.
                if (tab->gameObject().activeInHierarchy()) tab->RevealIfFlagged();
            }
        }));
}

void MonthlyPassMainPopup::ShowPremium(bool active) {
    if (auto* button = activatePremium.get()) button->gameObject().SetActive(!active);
    if (GameObject* mark = premiumActivated.get()) mark->SetActive(active);
}

void MonthlyPassMainPopup::Open() {
    if (engine::Animator* animator = PopupAnimator()) animator->SetTrigger("OpenPopup");
}

// The trigger has to be picked before _selectedTab is overwritten: from Pass it is PassToQuests,
// from None or Quests it is EntryToQuests. The selected tab's own button stops being interactable,
// while the other one becomes the way back.
void MonthlyPassMainPopup::SelectQuestsTab() {
    if (engine::Animator* animator = PopupAnimator())
        animator->SetTrigger(_selectedTab == SelectedTab::Pass ? "PassToQuests" : "EntryToQuests");
    if (auto* b = questsTabButton.get()) b->SetInteractable(false);
    if (auto* b = passTabButton.get()) b->SetInteractable(true);
    _selectedTab = SelectedTab::Quests;
    if (auto* tab = passTab.get()) tab->gameObject().SetActive(false);
    if (auto* tab = questsTab.get()) tab->gameObject().SetActive(true);
}

// Mirrors SelectQuestsTab, then sends a message that clears the badge, as the tab it points to is
// now selected. _selectedTab is set before the message goes out, so handlers already see the new
// tab.
void MonthlyPassMainPopup::SelectPassTab() {
    if (engine::Animator* animator = PopupAnimator())
        animator->SetTrigger(_selectedTab == SelectedTab::Quests ? "QuestsToPass" : "EntryToPass");
    if (auto* b = questsTabButton.get()) b->SetInteractable(true);
    if (auto* b = passTabButton.get()) b->SetInteractable(false);
    _selectedTab = SelectedTab::Pass;
    if (auto* tab = questsTab.get()) tab->gameObject().SetActive(false);
    if (auto* tab = passTab.get()) tab->gameObject().SetActive(true);
    ces::Notifier::Instance().Notify(ces::MonthlyPassCtaDisableMessage{});
}

// With an animator this sets the trigger and leaves hiding to CloseEvent. Repeated calls, say from
// the button and from MonthlyPassCloseMainPopupMessage, stop at isClosing, so the sound and the
// onboarding message are not repeated.
void MonthlyPassMainPopup::Close() {
    if (isClosing) return;
    isClosing = true;
    PlayClosePopupSound();
    if (engine::Animator* animator = PopupAnimator()) {
        animator->SetTrigger("ClosePopup");
    } else {
        CloseEvent();
    }
    if (_data.OnboardingFlowInProgress) ces::Notifier::Instance().Notify(ces::MonthlyPassFinishOnboardingFlowMessage{});
}

void MonthlyPassMainPopup::FinishedOpeningEvent() {
    ces::Notifier::Instance().Notify(ces::MonthlyPassMainPopupFinishedOpeningMessage{});
}

void MonthlyPassMainPopup::CloseEvent() {
    if (!_data.OnboardingFlowInProgress) {
        Hide();
        return;
    }
    // The routine is started on the shared CoroutineRunner instead of the popup, so that it is not
    // tied to the object it will hide.
    if (auto* runner = Util::CoroutineRunner::Instance())
        runner->StartCoroutine(TutorialClose(handle<MonthlyPassMainPopup>(), _data.IconWorldPosition));
}

// Being static, with parameters copied by value into the coroutine's frame, this can go on after
// the popup is gone and looks it up again through the handle. If the popup is missing from the
// start, the quest animation is skipped, but the drawer and the play button tutorial still get
// their messages.
engine::Routine MonthlyPassMainPopup::TutorialClose(engine::Handle<MonthlyPassMainPopup> popup,
                                                    engine::Vector3 iconPosition) {
    auto* popups = KSingletonePopupController::Instance();
    if (popups) popups->ShowPopupOver(PopupType::PopupBlocker, {}, true);
    if (MonthlyPassMainPopup* p = popup.get())
        if (MonthlyPassQuestsUI* quests = p->questsTab.get()) co_await quests->MoveQuestsIntoIconAnimation(iconPosition);
    ces::Notifier::Instance().Notify(ces::MonthlyPassOpenDrawerMessage{});
    co_await engine::WaitForSeconds(0.5f);
    // The controller is looked up again because it may have changed during the awaits. The blocker
    // comes down before the play button tutorial is announced, so it does not cover that step.
    popups = KSingletonePopupController::Instance();
    if (popups) popups->ClosePopupByType(PopupType::PopupBlocker);
    ces::Notifier::Instance().Notify(ces::HomescreenActivatePlayButtonTutorialMessage{});
    // Hiding comes last because the quests moved into the icon belong to this popup's tab.
    if (MonthlyPassMainPopup* p = popup.get()) p->Hide();
}

// Points the tutorial hand at the quests tab button and passes the button's position along. It
// does not change the tab itself: the handler of MonthlyPassQuestsTabClickedInTutorialMessage does
// that. With no popup controller or no button, no tutorial is shown.
void MonthlyPassMainPopup::OpenQuestsTabTutorial() {
    auto* popups = KSingletonePopupController::Instance();
    engine::Button* button = questsTabButton.get();
    if (!popups || !button) return;
    HandTutorialData hand;
    hand.pointToObject = button->gameObject().handle();
    hand.scalePortrait = {1, 1, 1};
    popups->ShowPopupOver(PopupType::PopupTutorial,
                          {MonthlyPassQuestsTabTutorialSignal{button->transform().position()}, hand}, true);
}

}  // namespace MonthlyPass::View
