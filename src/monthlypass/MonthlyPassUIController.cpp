/*
 * Connects the pass's service to its home-screen icon, banner and popups, and runs the new-season
 * introduction. Notifier messages deliver the scene roots on which icon and banner are created;
 * their clicks can lead to the main popup, filled from live milestones and from snapshots.
 * Snapshots and cached roots are static and outlive a controller, while icon, banner and
 * subscriptions belong to one controller and go in Dispose. Callbacks and coroutines that may run
 * after that test a shared flag before they use the controller. The icon and banner views at the
 * end keep the data last given to Initialize.
 */
#include "monthlypass/MonthlyPassUIController.h"

#include <map>
#include <typeindex>
#include <utility>

#include "engine/Log.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/messages/MainScreenBannerRootReadyMessage.h"
#include "foundation/messages/SceneMapHUDEventIconMessage.h"
#include "levelflow/tutorials/HandTutorialData.h"
#include "liveops/MapUIService.h"
#include "monthlypass/MonthlyPassAnalyticsTracker.h"
#include "monthlypass/MonthlyPassDao.h"
#include "monthlypass/MonthlyPassMessages.h"
#include "monthlypass/MonthlyPassMilestoneService.h"
#include "monthlypass/MonthlyPassService.h"
#include "platform/Store.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/HomescreenDialoguePopup.h"
#include "shell/popups/KPopupInfo.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/KSceneLoading.h"
#include "shop/KShopController.h"
#include "shop/PopupShopPurchase.h"

namespace MonthlyPass::Logic {

namespace ces = CustomEventSystem;
using PopupType = KSingletonePopupController::PopupType;
using TabType = View::MonthlyPassMainPopup::PopupData::TabType;

namespace {

constexpr const char* kHomescreenScene = "HomescreenScene";
constexpr const char* kTransitionRewards = "PlayerTransition2023Rewards";

KSingletonePopupController* Popups() { return KSingletonePopupController::Instance(); }

// Tokens start at 1, so 0 is never handed out and can stand for no action. The map is ordered by
// token, so actions run in the order they were added.
struct HideActions {
    uint64_t next = 1;
    std::map<uint64_t, std::function<void()>> actions;
};
HideActions& RewardPopupHide() {
    static HideActions actions;
    return actions;
}

}  // namespace

MonthlyPassUIController::Snapshots& MonthlyPassUIController::SharedState() {
    static Snapshots state;
    return state;
}

// The token counter goes on counting, so a token left from an earlier test cannot remove an action
// added later.
void MonthlyPassUIController::ResetForTests() {
    SharedState() = Snapshots{};
    RewardPopupHide().actions.clear();
}

uint64_t MonthlyPassUIController::AddRewardPopupHideAction(std::function<void()> action) {
    const uint64_t token = RewardPopupHide().next++;
    RewardPopupHide().actions.emplace(token, std::move(action));
    return token;
}

void MonthlyPassUIController::RemoveRewardPopupHideAction(uint64_t token) { RewardPopupHide().actions.erase(token); }

void MonthlyPassUIController::RunRewardPopupHideActions() {
    // The map is emptied before the first action runs, so an action that adds another does not
    // disturb this loop; the new one waits for the next run. This also keeps each action to a
    // single run.
    auto actions = std::move(RewardPopupHide().actions);
    RewardPopupHide().actions.clear();
    for (auto& [token, action] : actions)
        if (action) action();
}

// The first set of subscriptions needs an open pass with its data; the last three are made in any
// state, so a locked or offline pass can still get its icon and banner. The condition is judged
// once, here: a controller built offline does not gain the first set later.
MonthlyPassUIController::MonthlyPassUIController(MonthlyPassService& service, bool keepPreviousUIProgressState)
    : _service(service),
      _mapUIService(std::make_unique<MapUIService>(std::type_index(typeid(MonthlyPassService)), service.EndTime(),
                                                   KSkinEvent::MonthlyPass, service.MinLevel())) {
    auto& bus = ces::Notifier::Instance();
    if (OpenAndOnline()) {
        Snapshots& shared = SharedState();
        // Snapshots are taken on the first run or when the caller does not want the old ones.
        // Otherwise they stay: if they were taken at 40 XP and the total is now 100, the views
        // still receive the state for 40, beside the live milestone service.
        if (!shared.InitializedProgressInfo || !keepPreviousUIProgressState) {
            TakeXpSnapshots();
            TakeQuestSnapshots();
            shared.InitializedProgressInfo = true;
        }
        // The handlers use the controller without testing the alive flag, since Dispose drops the
        // subscriptions before the controller goes.
        _subscriptions.push_back(bus.Subscribe<ces::MonthlyPassForceUpdateQuestsStateMessage>([this](const auto&) {
            TakeQuestSnapshots();
            if (_mainScreenIcon) RefreshIcon();
        }));
        _subscriptions.push_back(bus.Subscribe<ces::MonthlyPassForceUpdateXpBarStateMessage>([this](const auto&) {
            TakeXpSnapshots();
            if (_mainScreenBanner) RefreshBanner();
        }));
        _subscriptions.push_back(bus.Subscribe<ces::MonthlyOnboardingCompleteMessage>(
            [this](const auto&) { _service.MarkCurrentSeasonSeen(); }));
        _subscriptions.push_back(bus.Subscribe<ces::MonthlyPassFinishOnboardingFlowMessage>(
            [this](const auto&) { OnboardingFlowInProgress = false; }));
        _subscriptions.push_back(bus.Subscribe<ces::MonthlyPassActivateBannerTutorialMessage>(
            [this](const auto&) { OnActivateBannerTutorial(); }));
        _subscriptions.push_back(bus.Subscribe<ces::MonthlyPassShowCreatureTutorialMessage>(
            [this](const auto&) { OnShowCreatureTutorial(); }));
    }
    // The root is kept in the static state, so a later controller can build its icon on
    // MonthlyPassForceCreateUI without the scene announcing the root again.
    _subscriptions.push_back(bus.Subscribe<ces::SceneMapHUDEventIconMessage>([this](const auto& m) {
        SharedState().CachedIconRoot = m.Root;
        CreateIcon();
    }));
    _subscriptions.push_back(bus.Subscribe<ces::MainScreenBannerRootReadyMessage>([this](const auto& m) {
        SharedState().CachedBannerRoot = m.Root;
        CreateBanner();
    }));
    _subscriptions.push_back(bus.Subscribe<ces::MonthlyPassForceCreateUI>([this](const auto&) {
        const Snapshots& shared = SharedState();
        if (!shared.CachedIconRoot || !shared.CachedBannerRoot || !KSceneLoading::IsActiveScene(kHomescreenScene))
            return;
        CreateIcon();
        CreateBanner();
    }));
}

MonthlyPassUIController::~MonthlyPassUIController() { Dispose(); }

// The flag is cleared first, so that from here on late callbacks return at once. The destructor
// comes here again after an explicit call, so each step has to bear being repeated.
void MonthlyPassUIController::Dispose() {
    *_alive = false;
    DestroyEntryPoints();
    _subscriptions.clear();
    if (_mapUIService) _mapUIService->Dispose();
}

// Emptying the handles makes a later RefreshIcon or RefreshBanner return early.
void MonthlyPassUIController::DestroyEntryPoints() {
    if (auto* icon = _mainScreenIcon.get()) engine::GameObject::Destroy(&icon->gameObject());
    if (auto* banner = _mainScreenBanner.get()) engine::GameObject::Destroy(&banner->gameObject());
    _mainScreenIcon = {};
    _mainScreenBanner = {};
}

MonthlyPassMilestoneService* MonthlyPassUIController::MilestoneService() const { return _service.MilestoneService(); }

bool MonthlyPassUIController::OpenAndOnline() const {
    return !_service.Locked() && _service.Config() && InternetConnectivity::Check() && _service.Dao() &&
           _service.Dao()->Data() && MilestoneService();
}

void MonthlyPassUIController::TakeXpSnapshots() {
    auto* milestones = MilestoneService();
    if (!milestones) return;
    Snapshots& shared = SharedState();
    // Banner and popup get separate copies of the same progress, so one view can move its copy on
    // without changing what the other still has to show.
    const auto info = milestones->GetProgressInfo(milestones->CumulativeXp());
    shared.BannerXpProgressInfo = std::make_shared<MonthlyPassMilestoneService::ProgressInfo>(info);
    shared.PopupXpProgressInfo = std::make_shared<MonthlyPassMilestoneService::ProgressInfo>(info);
}

void MonthlyPassUIController::TakeQuestSnapshots() {
    // Quests are copied by value: a snapshot that shared the live objects would change with them
    // and leave no old state to compare with. With no quest service both snapshots become empty
    // lists, not null.
    std::vector<QuestData> copies;
    if (auto* quests = _service.QuestService())
        for (const auto& quest : quests->Quests()) copies.emplace_back(*quest);
    Snapshots& shared = SharedState();
    shared.DrawerQuestState = std::make_shared<std::vector<QuestData>>(copies);
    shared.PopupQuestData = std::make_shared<std::vector<QuestData>>(copies);
}

// Any earlier icon is destroyed first, so a repeated root message leaves one icon, not two. If the
// service makes none, the handle is emptied and later refreshes do nothing.
void MonthlyPassUIController::CreateIcon() {
    if (auto* old = _mainScreenIcon.get()) engine::GameObject::Destroy(&old->gameObject());
    auto* icon = _mapUIService->CreateMapButton<View::MonthlyPassMainScreenIcon>(SharedState().CachedIconRoot, {},
                                                                                false, "main_screen_icon", 0);
    _mainScreenIcon = icon ? icon->handle<View::MonthlyPassMainScreenIcon>() : engine::Handle<View::MonthlyPassMainScreenIcon>{};
    if (icon) RefreshIcon();
}

void MonthlyPassUIController::CreateBanner() {
    if (auto* old = _mainScreenBanner.get()) engine::GameObject::Destroy(&old->gameObject());
    auto* banner = _mapUIService->CreateMainScreenBanner<View::MonthlyPassMainScreenBanner>(
        SharedState().CachedBannerRoot, {}, "main_screen_banner");
    _mainScreenBanner =
        banner ? banner->handle<View::MonthlyPassMainScreenBanner>() : engine::Handle<View::MonthlyPassMainScreenBanner>{};
    if (!banner) return;
    RefreshBanner();
    // Sent only once the banner exists, because the banner's own subscription lights the badge; a
    // message sent earlier would not reach it.
    if (_service.IsInitialized() && MilestoneService() && MilestoneService()->ShouldEnableCta())
        ces::Notifier::Instance().Notify(ces::MonthlyPassCtaEnableMessage{});
}

void MonthlyPassUIController::RefreshIcon() {
    auto* icon = _mainScreenIcon.get();
    if (!icon) return;
    View::MonthlyPassDrawer::ViewData drawer;
    if (auto* quests = _service.QuestService()) drawer.Quests = quests->Quests();
    drawer.DrawerQuestData = SharedState().DrawerQuestState;
    drawer.QuestService = _service.QuestService();
    // The click holds its own reference to the flag, so the flag can still be read when the
    // controller is gone. The controller is touched only while the flag is true.
    auto alive = _alive;
    drawer.QuestButtonClick = [this, alive] {
        if (*alive) ShowMainPopup(TabType::QuestsTab);
    };
    View::MonthlyPassMainScreenIcon::ViewData data;
    data.EndDate = _service.EndTime();
    data.DrawerData = std::move(drawer);
    data.OfflineOnClick = [] { ShowNoInternetPopup(); };
    data.Locked = _service.Locked();
    data.Offline = _service.Offline();
    icon->Initialize(std::move(data));
}

void MonthlyPassUIController::RefreshBanner() {
    auto* banner = _mainScreenBanner.get();
    if (!banner) return;
    View::MonthlyPassMainScreenBanner::ViewData data;
    data.Locked = _service.Locked();
    data.Offline = _service.Offline();
    auto alive = _alive;
    // The action is chosen when the data is built, so a change of lock or connection needs another
    // RefreshBanner.
    if (data.Locked || data.Offline)
        data.ClickAction = [] { ShowNoInternetPopup(); };
    else
        data.ClickAction = [this, alive] {
            if (*alive) ShowMainPopup(TabType::PassTab);
        };
    data.ProgressBarData = {SharedState().BannerXpProgressInfo, MilestoneService()};
    data.MinLevel = _service.MinLevel();
    banner->Initialize(std::move(data));
}

// Builds the popup's data in full at the moment of opening: premium state, locks and claims are
// read once, while the claim callbacks act on the live milestone service. Without milestones or a
// popup controller nothing opens.
void MonthlyPassUIController::ShowMainPopup(TabType tabToShow) {
    auto* milestones = MilestoneService();
    auto* popups = Popups();
    if (!milestones || !popups) return;
    const bool premium = milestones->PremiumActivated();
    auto alive = _alive;
    View::MonthlyPassMilestonesUI::ViewData passTab;
    const auto& list = milestones->Milestones();
    for (size_t i = 0; i < list.size(); ++i) {
        const MonthlyPassMilestone& m = list[i];
        const bool last = i + 1 == list.size();
        // The regular lock feeds both rows, and the premium row also needs the premium pass. An
        // unlocked milestone without premium gives an open regular row and a locked premium row;
        // with premium both are open; a locked milestone locks both in either case.
        const bool regularLocked = milestones->IsRegularMilestoneRewardLocked(m);
        View::MonthlyPassRewardView::ViewData regular{m.RegularRewards(), regularLocked, m.RegularRewardClaimed,
                                                      false, premium, last,
                                                      [milestones, m] { milestones->ClaimRegularMilestoneReward(m); },
                                                      {}};
        View::MonthlyPassRewardView::ViewData premiumRow{
            m.PremiumRewards(), !premium || regularLocked, m.PremiumRewardClaimed, true, premium, last,
            [milestones, m] { milestones->ClaimPremiumMilestoneReward(m); },
            [this, alive] {
                if (*alive) ShowBuyPremiumPopup();
            }};
        passTab.Milestones.push_back({m.MilestoneNumber, std::move(regular), std::move(premiumRow), premium,
                                      OnboardingFlowInProgress});
    }
    passTab.LastUnlockedMilestoneNumber = milestones->LastUnlockedMilestoneNumber();
    passTab.OnboardingFlowInProgress = OnboardingFlowInProgress;

    View::MonthlyPassMainPopup::PopupData data;
    data.InfoAction = [this, alive] {
        if (*alive) ShowInfoPopup();
    };
    data.ActivatePremiumAction = [this, alive] {
        if (*alive) ShowBuyPremiumPopup();
    };
    data.PassTabData = std::move(passTab);
    // The popup starts from the stored quest state, and its bar from the stored XP, beside the
    // live services that know the current values.
    data.QuestData = SharedState().PopupQuestData;
    data.TabToShow = tabToShow;
    data.QuestService = _service.QuestService();
    data.EndTime = _service.EndTime();
    data.PremiumActivated = premium;
    data.ProgressBarData = {SharedState().PopupXpProgressInfo, milestones};
    data.OnboardingFlowInProgress = OnboardingFlowInProgress;
    // Without an icon the popup flies its quests to where the icon's root stands, else nowhere.
    if (auto* icon = _mainScreenIcon.get())
        data.IconWorldPosition = icon->transform().position();
    else if (auto* root = SharedState().CachedIconRoot.get())
        data.IconWorldPosition = root->transform().position();
    popups->ShowPopupNext(PopupType::MonthlyPassMainPopup, {data}, true);
    if (milestones->ShouldEnableCta()) ces::Notifier::Instance().Notify(ces::MonthlyPassCtaEnableMessage{});
}

void MonthlyPassUIController::ShowRewardPopup(const std::vector<Reward>& rewards) {
    auto* popups = Popups();
    // Without a popup controller there is no popup whose hiding could run the waiting actions, so
    // they run at once.
    if (!popups) {
        RunRewardPopupHideActions();
        return;
    }
    // Registered before the popup opens, so that the hide cannot come first. The callback captures
    // nothing and works even if this controller has been replaced meanwhile.
    PopupShopPurchase::AddOnHide([] { RunRewardPopupHideActions(); });
    popups->ShowPopupOver(PopupType::PopupShopPurchase, PopupShopPurchase::Params(rewards), true);
}

void MonthlyPassUIController::ShowErrorPopup(const std::string& messageKey) {
    if (auto* popups = Popups())
        popups->ShowPopupOver(PopupType::PopupInfo,
                              {KLocalization::Get("monthly_pass_error_title"), KLocalization::Get(messageKey),
                               KPopupInfo::InfoType::BAD},
                              true);
}

void MonthlyPassUIController::ShowPremiumActivatedPopup() {
    if (auto* popups = Popups())
        popups->ShowPopupOver(PopupType::MonthlyPassPremiumActivatedPopup,
                              {View::MonthlyPassPremiumActivatedPopup::PopupData{}}, true);
}

void MonthlyPassUIController::CloseMainPopup() {
    ces::Notifier::Instance().Notify(ces::MonthlyPassCloseMainPopupMessage{});
}

// Static and free of controller state, so the offline click actions need no alive flag.
void MonthlyPassUIController::ShowNoInternetPopup() {
    if (auto* popups = Popups())
        popups->ShowPopupNext(PopupType::PopupInfo,
                              {KLocalization::Get("internet_issue"), KLocalization::Get("internet_sync"),
                               KPopupInfo::InfoType::NETWORK},
                              true);
}

void MonthlyPassUIController::ShowInfoPopup() {
    if (auto* popups = Popups())
        popups->ShowPopupOver(PopupType::MonthlyPassInfoPopup, {View::MonthlyPassInfoPopup::PopupData{}}, true);
}

void MonthlyPassUIController::ShowBuyPremiumPopup() {
    auto* popups = Popups();
    if (!popups) return;
    View::MonthlyPassBuyPremiumPopup::PopupData data;
    data.GetPrice = [] { return platform::Store().GetPrice(PremiumProductId); };
    auto alive = _alive;
    // The flag is passed on twice, through the click and into the store's callback, since the
    // purchase can finish long after the popup was opened.
    data.OnClickBuy = [this, alive] {
        // Only a purchase the store reports paid opens the premium row.
        platform::Store().Purchase(PremiumProductId, [this, alive](const platform::PurchaseResult& result) {
            if (!result.completed()) {
                engine::Log::Info(std::string("Monthly pass: the premium purchase was ") +
                                  platform::PurchaseStatusName(result.status));
                return;
            }
            if (!*alive) {
                engine::Log::Error("Monthly pass: the premium purchase completed after the pass was replaced");
                return;
            }
            if (auto* milestones = MilestoneService()) milestones->ActivatePremium();
        });
    };
    popups->ShowPopupOver(PopupType::MonthlyPassBuyPremiumPopup, {data}, true);
}

// Runs the introduction for a new season. The flag is copied into the coroutine's frame because
// the controller may go while the flow is suspended; the helpers test it after their waits before
// they open anything more. A player with the old-player preference set is also granted the
// transition rewards; the others go straight to the door popup.
engine::Routine MonthlyPassUIController::ShowOnboarding() {
    auto alive = _alive;
    // Set before any popup opens, because ShowMainPopup hands it to the popup and to each
    // milestone. MonthlyPassFinishOnboardingFlowMessage clears it again.
    OnboardingFlowInProgress = true;
    if (!KPlayerPrefs::GetOldPlayerToNewSceneMap()) {
        co_await NewSeasonFlowWithoutTransition(alive);
        co_return;
    }
    // Cleared before anything is granted, so an interrupted flow never grants twice.
    KPlayerPrefs::SetOldPlayerToNewSceneMap(false);
    if (auto* popups = Popups()) popups->ShowPopupNow(PopupType::PopupOldPlayerToNewSceneMap, {}, true);
    const std::vector<Reward> rewards{{RewardType::infinity_lives, 720},
                                      {RewardType::InfiniteMineField, 720},
                                      {RewardType::InfiniteChakraCharge, 720},
                                      {RewardType::InfiniteRainbowRush, 720}};
    // Claimed before the flow's first wait, so a flow that stops at a later popup has already
    // granted the rewards.
    KShopController::ClaimRewards(rewards, kTransitionRewards, kTransitionRewards, {}, {});
    if (auto* tracker = _service.AnalyticsTracker()) tracker->PlayerTransitioned(kTransitionRewards, kTransitionRewards);
    co_await NewSeasonFlowWithTransition(rewards, alive);
}

// Rewards and flag come by value: a coroutine keeps such parameters in its own frame, while a
// reference could outlive the object it names during a wait.
engine::Routine MonthlyPassUIController::NewSeasonFlowWithTransition(std::vector<Reward> rewards,
                                                                     std::shared_ptr<bool> alive) {
    if (auto* popups = Popups()) {
        popups->ShowPopupNext(PopupType::MonthlyPassOpenDoorAfterVideoPopup, {}, true);
        co_await popups->WaitUntilAllPopupsAreClosed();
    }
    if (!*alive) co_return;
    if (auto* popups = Popups())
        popups->ShowPopupNext(PopupType::PopupDeepLinkReward,
                              {rewards, false, std::string(kTransitionRewards),
                               std::string("special_level_congratulations_2")},
                              true);
    co_await WaitAndShowFirstLioraDialog(alive);
}

engine::Routine MonthlyPassUIController::NewSeasonFlowWithoutTransition(std::shared_ptr<bool> alive) {
    if (auto* popups = Popups()) popups->ShowPopupNext(PopupType::MonthlyPassOpenDoorPopup, {}, true);
    co_await WaitAndShowFirstLioraDialog(alive);
}

// Waits in two stages: first for the popups already open or queued, then for a blocker popup given
// 1.5, the value of WaitSecondsBeforeFirstLioraDialog. Only when that too has closed does the
// dialogue open. If the controller goes during either wait, the flow ends with no dialogue.
engine::Routine MonthlyPassUIController::WaitAndShowFirstLioraDialog(std::shared_ptr<bool> alive) {
    auto* popups = Popups();
    if (!popups) co_return;
    co_await popups->WaitUntilAllPopupsAreClosed();
    if (!*alive) co_return;
    popups->ShowPopupNext(PopupType::PopupBlocker, {WaitSecondsBeforeFirstLioraDialog}, true);
    co_await popups->WaitUntilAllPopupsAreClosed();
    if (!*alive) co_return;
    HomescreenDialoguePopup::PopupData dialogue;
    dialogue.Dialogues = {"monthly_pass_tutorial_dialogue_1"};
    // The dialogue's end is passed on as a message, so the banner step is handled by whichever
    // controller is subscribed then, and the callback needs no flag.
    dialogue.OnComplete = [] { ces::Notifier::Instance().Notify(ces::MonthlyPassActivateBannerTutorialMessage{}); };
    popups->ShowPopupNext(PopupType::HomescreenDialoguePopup, {dialogue}, true);
}

void MonthlyPassUIController::OnActivateBannerTutorial() {
    auto* banner = _mainScreenBanner.get();
    auto* popups = Popups();
    engine::GameObject* parent = banner ? banner->gameObject().parent() : nullptr;
    if (!banner || !parent || !popups) {
        // Nothing to point at: the introduction cannot go on, so it ends here and the season
        // counts as seen rather than starting over on every visit.
        engine::Log::Warning("Monthly pass: no banner for the onboarding's banner step; the onboarding ends");
        // Both are needed: the first message marks the season as seen, the second clears
        // OnboardingFlowInProgress, which the main popup would otherwise still be given.
        ces::Notifier::Instance().Notify(ces::MonthlyOnboardingCompleteMessage{});
        ces::Notifier::Instance().Notify(ces::MonthlyPassFinishOnboardingFlowMessage{});
        return;
    }
    // The hand points at the banner's parent, while the signal carries the banner's own position,
    // read once as the popup is opened.
    HandTutorialData hand;
    hand.pointToObject = parent->handle();
    hand.multiplyOffset = 5.f;
    hand.scalePortrait = {1, 1, 1};
    popups->ShowPopupNext(PopupType::PopupTutorial,
                          {MonthlyPassBannerTutorialSignal{banner->transform().position()}, hand}, true);
}

void MonthlyPassUIController::OnShowCreatureTutorial() {
    auto dao = _service.Dao();
    // With 0 or 1 unlocked creatures the dialogue is shown; from 2 on, or without loaded data, it
    // is skipped.
    if (!dao || !dao->Data() || dao->Data()->UnlockedCreatures.size() >= 2) return;
    HomescreenDialoguePopup::PopupData dialogue;
    dialogue.Dialogues = {"monthly_pass_tutorial_dialogue_2"};
    if (auto* popups = Popups()) popups->ShowPopupNext(PopupType::HomescreenDialoguePopup, {dialogue}, true);
}

}  // namespace MonthlyPass::Logic

namespace MonthlyPass::View {

namespace ces = CustomEventSystem;

// Runs again on every refresh, so the state is set anew each time, but the click listener is added
// only once.
void MonthlyPassMainScreenIcon::Initialize(ViewData data) {
    _data = std::move(data);
    if (auto* timer = timerUI.get()) {
        if (_data.Locked || _data.Offline)
            timer->InitializeAsText(KLocalization::Get(_data.Locked ? "locked" : "offline"));
        else
            timer->Initialize(_data.EndDate, 60, true);
    }
    if (!_data.Locked && !_data.Offline)
        if (auto* d = drawer.get()) d->Initialize(_data.DrawerData);
    // Wired here rather than on enabling: whether the pass is locked is known only now.
    if (!button)
        if (auto* own = gameObject().GetComponent<engine::Button>()) button = own->handle<engine::Button>();
    if (auto* b = button.get()) {
        // An offline icon that is not locked stays clickable, since its click explains the missing
        // connection.
        b->SetInteractable(!_data.Locked);
        // Without the guard a second Initialize would add a second listener, and one click would
        // toggle the drawer twice, leaving it as it was. The listener reads the stored data at the
        // click, so newer data needs no new listener.
        if (!_wired) {
            _wired = true;
            b->onClick.AddListener([self = handle<MonthlyPassMainScreenIcon>()] {
                if (auto* icon = self.get()) icon->OnButtonClick();
            });
        }
    }
}

void MonthlyPassMainScreenIcon::OnButtonClick() {
    if (_data.Offline) {
        if (_data.OfflineOnClick) _data.OfflineOnClick();
        return;
    }
    if (_data.Locked) return;
    if (auto* d = drawer.get()) d->Toggle();
}

void MonthlyPassMainScreenIcon::OnEnable() {
    // A second enabling keeps the first subscription, so one message sets the trigger once.
    if (_squish.active()) return;
    _squish = ces::Notifier::Instance().Subscribe<ces::MonthlyPassIconSquishMessage>(
        [this](const ces::MonthlyPassIconSquishMessage&) {
            if (auto* a = animator.get()) a->SetTrigger("Squish");
        });
}

void MonthlyPassMainScreenBanner::Initialize(ViewData data) {
    _data = std::move(data);
    if (auto* button = gameObject().GetComponentInChildren<engine::Button>(true)) {
        // The click action changes with lock and connection, so the old listener is replaced,
        // where the icon keeps a single one. Listeners added to this button from elsewhere are
        // dropped as well.
        button->onClick.RemoveAllListeners();
        auto click = _data.ClickAction;
        button->onClick.AddListener([click] {
            if (click) click();
        });
        button->SetInteractable(!_data.Locked);
    }
    // Bar and text take turns: the bar shows when the pass is live, the text otherwise. If the
    // pass is both locked and offline, the text for locked wins.
    const bool live = !_data.Locked && !_data.Offline;
    if (auto* bar = progressBar.get()) {
        bar->gameObject().SetActive(live);
        if (live) bar->Initialize(_data.ProgressBarData);
    }
    if (auto* text = lockedText.get()) {
        text->gameObject().SetActive(!live);
        std::string line = KLocalization::Get(_data.Locked ? "unlock_prelevel_boosters" : "internet_issue");
        // The placeholder is 7 characters long. With MinLevel 12, a line such as "Reach level
        // [level]" becomes "Reach level 12". Only the first occurrence is replaced, and a line
        // without one stays as it is.
        if (auto at = line.find("[level]"); at != std::string::npos)
            line.replace(at, 7, std::to_string(_data.MinLevel));
        text->SetText(line);
    }
}

void MonthlyPassMainScreenBanner::OnEnable() {
    auto& bus = ces::Notifier::Instance();
    _subscriptions.push_back(bus.Subscribe<ces::MonthlyPassCtaEnableMessage>([this](const ces::MonthlyPassCtaEnableMessage&) {
        if (auto* badge = ctaBadge.get()) badge->SetActive(true);
    }));
    _subscriptions.push_back(bus.Subscribe<ces::MonthlyPassCtaDisableMessage>([this](const ces::MonthlyPassCtaDisableMessage&) {
        if (auto* badge = ctaBadge.get()) badge->SetActive(false);
    }));
    // The onboarding's banner step taps the banner for the player.
    _subscriptions.push_back(bus.Subscribe<ces::MonthlyPassBannerClickedInTutorialMessage>(
        [this](const ces::MonthlyPassBannerClickedInTutorialMessage&) {
            // Reads the action from the stored data, so the tutorial follows the latest Initialize
            // just as the button does.
            if (_data.ClickAction) _data.ClickAction();
        }));
}

// Clearing the list ends the subscriptions, so a disabled banner misses badge messages, and the
// next enabling does not double the handlers.
void MonthlyPassMainScreenBanner::OnDisable() { _subscriptions.clear(); }

}  // namespace MonthlyPass::View
