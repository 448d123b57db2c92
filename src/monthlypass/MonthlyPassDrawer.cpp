/*
 * Brings a pull-out list of pass quests from stored snapshots up to the live state. The drawer
 * compares the two, opens when they differ and gives its elements one snapshot entry to animate.
 * An element counts itself in with the drawer, runs a coroutine that fills its bar and writes the
 * snapshot forward, then counts itself out. The drawer keeps a popup blocker up while that count
 * is above zero, so a start must be matched by an end.
 */
#include "monthlypass/MonthlyPassDrawer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/anim/AnimationEvents.h"
#include "foundation/Notifier.h"
#include "monthlypass/MonthlyPassMessages.h"
#include "monthlypass/MonthlyPassQuestService.h"
#include "monthlypass/MonthlyPassQuestView.h"
#include "monthlypass/MonthlyPassQuestsUIResources.h"
#include "monthlypass/quests/Quest.h"
#include "shell/popups/KSingletonePopupController.h"

namespace MonthlyPass::View {

namespace ces = CustomEventSystem;
using Logic::QuestData;
using Logic::QuestTier;
using PopupType = KSingletonePopupController::PopupType;

namespace {

// Adds one with no upper bound, so the tier passed in must have another after it.
// ProgressAnimation calls it only when the snapshot's tier differs from the live one.
QuestTier NextTier(QuestTier tier) { return static_cast<QuestTier>(static_cast<int32_t>(tier) + 1); }

}  // namespace

void MonthlyPassDrawerElement::Awake() {
    engine::AnimationEvents::Register(*this, "UpgradeTransitionAnimationEvent",
                                      std::function<void()>([this] { UpgradeTransitionAnimationEvent(); }));
}

void MonthlyPassDrawerElement::Initialize(ViewData data) {
    // Stop and count out while _data still names the old drawer. After the move below, the end
    // would go to the new drawer and the old one's count would stay up.
    StopCoroutine(_animation);
    EndRegistration();
    _data = std::move(data);
    if (engine::Button* b = button.get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([click = _data.ButtonClick] {
            if (click) click();
        });
    }
    if (!_data.DrawerQuestData || !_data.QuestService) return;
    const QuestData& snapshot = *_data.DrawerQuestData;
    const auto* art = _data.UiResources;
    if (auto* image = icon.get()) image->SetSprite(art ? art->GetIconSprite(_data.QuestData.Group) : nullptr);
    if (auto* image = fromBackground.get()) image->SetSprite(art ? art->GetDrawerBackgroundSprite(snapshot.Tier) : nullptr);
    if (auto* fill = barFill.get()) fill->SetFillAmount(_data.QuestService->GetNormalizedQuestProgress(snapshot));
    if (auto* tick = checkmark.get()) tick->SetActive(IsSnapshotCompleted(snapshot, *_data.QuestService));
    const bool outdated = snapshot.Progress != _data.QuestData.Progress || snapshot.Tier != _data.QuestData.Tier;
    if (!outdated) return;
    // The snapshot stays as it was here, so a later Initialize on a visible element still finds
    // the difference and animates it.
    if (!gameObject().activeInHierarchy()) {
        engine::Log::Warning("MonthlyPassDrawerElement: hidden, so its progress is not animated");
        return;
    }
    if (auto* drawer = _data.Drawer.get()) drawer->RegisterElementAnimationStart();
    _registered = true;
    _animation = StartCoroutine(ProgressAnimation());
}

void MonthlyPassDrawerElement::OnDisable() {
    // Gone mid-animation (the home screen left): the drawer's blocker must not stay up.
    StopCoroutine(_animation);
    EndRegistration();
}

void MonthlyPassDrawerElement::EndRegistration() {
    // The flag lets Initialize, OnDisable and the end of the animation all call this, while the
    // drawer's count drops once per start.
    if (!_registered) return;
    _registered = false;
    if (auto* drawer = _data.Drawer.get()) drawer->RegisterElementAnimationEnd();
}

// Runs one round per tier. With the snapshot one tier behind, the first round fills the bar to 1
// and crosses the tier, and the second fills from 0 to the live progress and ends. The loop leaves
// only when both tiers are equal, so it relies on StepSnapshotTowards to bring them together.
engine::Routine MonthlyPassDrawerElement::ProgressAnimation() {
    for (;;) {
        co_await engine::WaitForSeconds(ProgressAnimationStartDelay);
        QuestData& snapshot = *_data.DrawerQuestData;
        const QuestData& live = _data.QuestData;
        const auto& questService = *_data.QuestService;
        const bool sameTier = snapshot.Tier == live.Tier;
        engine::Image* fill = barFill.get();
        const float from = fill ? fill->fillAmount() : 0.f;
        const float to = sameTier ? questService.GetNormalizedQuestProgress(live) : 1.f;
        for (float elapsed = 0; elapsed < FillDuration;) {
            co_await engine::NextFrame();
            elapsed += engine::Time::deltaTime();
            // Going from 0.2 to 0.8, half of FillDuration (0.375 s) gives 0.2 + 0.6 * 0.5 = 0.5.
            // The min caps a long last frame at the target.
            if (auto* f = barFill.get()) f->SetFillAmount(from + (to - from) * std::min(elapsed / FillDuration, 1.f));
        }
        if (sameTier) {
            StepSnapshotTowards(snapshot, live, questService);
            if (questService.IsQuestCompleted(live)) {
                if (auto* tick = checkmark.get()) tick->SetActive(true);
                ces::Notifier::Instance().Notify(ces::MonthlyPassAnimateXpBarMessage{});
            }
            EndRegistration();
            co_return;
        }
        if (auto* image = toBackground.get())
            image->SetSprite(_data.UiResources ? _data.UiResources->GetDrawerBackgroundSprite(NextTier(snapshot.Tier))
                                               : nullptr);
        // The timeline may fire the upgrade event during the wait below. Comparing with the tier
        // copied here tells whether it did, so the tier is not stepped twice in one round.
        const QuestTier before = snapshot.Tier;
        if (auto* a = animator.get()) a->SetTrigger("UpgradeTier");
        co_await engine::WaitForSeconds(TierUpgradeDelay);
        // A look without the upgrade timeline still has to cross the tier.
        if (_data.DrawerQuestData->Tier == before) UpgradeTransitionAnimationEvent();
    }
}

void MonthlyPassDrawerElement::UpgradeTransitionAnimationEvent() {
    if (!_data.DrawerQuestData || !_data.QuestService) return;
    QuestData& snapshot = *_data.DrawerQuestData;
    StepSnapshotTowards(snapshot, _data.QuestData, *_data.QuestService);
    // Snapshot and bar both restart at zero in the new tier, because the next round takes its
    // starting point from the bar's fill amount.
    snapshot.UpdateProgress(0);
    if (auto* fill = barFill.get()) fill->SetFillAmount(0);
    if (auto* image = fromBackground.get())
        image->SetSprite(_data.UiResources ? _data.UiResources->GetDrawerBackgroundSprite(snapshot.Tier) : nullptr);
    ces::Notifier::Instance().Notify(ces::MonthlyPassAnimateXpBarMessage{});
}

void MonthlyPassDrawer::Initialize(ViewData data) {
    _data = std::move(data);
    if (!_data.DrawerQuestData) _data.DrawerQuestData = std::make_shared<std::vector<QuestData>>();
    // A snapshot list shorter than the quests (never filled) starts from the live state.
    while (_data.DrawerQuestData->size() < _data.Quests.size())
        _data.DrawerQuestData->emplace_back(*_data.Quests[_data.DrawerQuestData->size()]);
    const size_t count = std::min(elements.size(), _data.Quests.size());
    bool outdated = false;
    for (size_t i = 0; i < count; ++i) {
        const QuestData& snapshot = (*_data.DrawerQuestData)[i];
        const QuestData live(*_data.Quests[i]);
        outdated = outdated || snapshot.Progress != live.Progress || snapshot.Tier != live.Tier;
    }
    // Opened first, so the elements animate where the player sees them.
    if (!_isOpen && outdated) Toggle();
    for (size_t i = 0; i < count; ++i) {
        MonthlyPassDrawerElement* element = elements[i].get();
        if (!element) continue;
        MonthlyPassDrawerElement::ViewData d;
        // This aliasing shared_ptr points at entry i but shares ownership of the whole list. The
        // list must not grow while an element uses the pointer, since a reallocating vector would
        // leave it dangling, so missing entries are added before this loop.
        d.DrawerQuestData = std::shared_ptr<QuestData>(_data.DrawerQuestData, &(*_data.DrawerQuestData)[i]);
        d.QuestData = QuestData(*_data.Quests[i]);
        d.QuestService = _data.QuestService;
        d.UiResources = uiResources;
        d.Drawer = handle<MonthlyPassDrawer>();
        d.ButtonClick = _data.QuestButtonClick;
        element->Initialize(std::move(d));
    }
    _subscriptions.clear();
    auto& bus = ces::Notifier::Instance();
    _subscriptions.push_back(bus.Subscribe<ces::MonthlyPassOpenDrawerMessage>([this](const auto&) {
        // Toggle flips the state, so without this check an open message would close a drawer that
        // is already open.
        if (!_isOpen) Toggle();
    }));
    _subscriptions.push_back(bus.Subscribe<ces::MonthlyPassCloseDrawerMessage>([this](const auto&) {
        if (_isOpen) Toggle();
    }));
}

void MonthlyPassDrawer::Toggle() {
    _isOpen = !_isOpen;
    if (auto* a = animator.get()) a->SetTrigger(_isOpen ? "Quest_Three" : "CloseBorder");
}

void MonthlyPassDrawer::RegisterElementAnimationStart() {
    // The count before the increment is tested: when three elements start, 0 shows the blocker,
    // while 1 and 2 just count up.
    if (_elementsCurrentlyAnimating++ == 0)
        if (auto* popups = KSingletonePopupController::Instance()) popups->ShowPopupNow(PopupType::PopupBlocker, {}, true);
}

void MonthlyPassDrawer::RegisterElementAnimationEnd() {
    // An unmatched end stops here. With a count of -1 the next start would not read 0 and would
    // show no blocker.
    if (_elementsCurrentlyAnimating <= 0) return;
    if (_elementsCurrentlyAnimating-- == 1)
        if (auto* popups = KSingletonePopupController::Instance()) popups->ClosePopupByType(PopupType::PopupBlocker);
}

}  // namespace MonthlyPass::View
