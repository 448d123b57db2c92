/*
 * Draws a progress bar from a shared snapshot and animates that snapshot towards the XP the
 * milestone service reports. Initialize supplies both; while the component is enabled, a message
 * starts AnimateProgress, which fills the bar to the end for each milestone gained and then to the
 * remaining fraction. With a banner animator, the number change and bar reset run from an
 * animation event, and _barFillInProgress tells the waiting routine when that reset has ended.
 */
#include "monthlypass/MonthlyPassProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Notifier.h"
#include "monthlypass/MonthlyPassMessages.h"

namespace MonthlyPass::View {

namespace ces = CustomEventSystem;
using engine::DefaultControls;

MonthlyPassProgressBar* MonthlyPassProgressBar::Create(engine::GameObject& parent, float width) {
    engine::GameObject* root = engine::GameObject::Create("ProgressBar", &parent);
    root->AddComponent<engine::RectTransform>()->SetSizeDelta({width, 56});
    auto* bar = root->AddComponent<MonthlyPassProgressBar>();
    engine::GameObject* badge =
        DefaultControls::CreateImage(root, "MilestoneBadge", {56, 56}, engine::Color::FromRGBA8(250, 196, 60));
    // Puts the badge flush with the left edge: with centred anchors and a width of 400 its centre
    // is at -172 and it spans -200 to -144. The slider below is then 330 wide around 32, from -133
    // to 197, so the two do not overlap.
    badge->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-width / 2 + 28, 0});
    engine::GameObject* number = DefaultControls::CreateText(badge, "MilestoneNumber", "0", 28, engine::Color::Black());
    number->GetComponent<engine::RectTransform>()->Stretch();
    number->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
    engine::GameObject* slider = DefaultControls::CreateSlider(root, "BarFill", {width - 70, 26});
    slider->GetComponent<engine::RectTransform>()->SetAnchoredPosition({32, 0});
    auto* fill = slider->GetComponent<engine::Slider>();
    fill->SetInteractable(false);
    if (engine::GameObject* handle = slider->FindChild("Handle Slide Area")) handle->SetActive(false);
    engine::GameObject* xp = DefaultControls::CreateText(slider, "XpText", "0 / 0", 20);
    xp->GetComponent<engine::RectTransform>()->Stretch();
    xp->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
    xp->GetComponent<engine::Text>()->SetRaycastTarget(false);
    // The bar only shows: a tap goes through it to what holds it (the banner's button).
    for (auto* graphic : root->GetComponentsInChildren<engine::Graphic>(true)) graphic->SetRaycastTarget(false);
    bar->barFill = fill->handle<engine::Slider>();
    bar->xpText = xp->GetComponent<engine::Text>()->handle<engine::Text>();
    bar->milestoneNumberText = number->GetComponent<engine::Text>()->handle<engine::Text>();
    return bar;
}

std::string MonthlyPassProgressBar::XpText(int32_t xp, int32_t needed) {
    return std::to_string(xp) + " / " + std::to_string(needed);
}

// For example, 5 at 0.5 is 2.5 and gives "2 / 5", while 7 at 0.5 is 3.5 and gives "4 / 7".
std::string MonthlyPassProgressBar::XpTextAt(int32_t needed, float value) {
    // Halves go to the even neighbour, as the default rounding mode does.
    return XpText(static_cast<int32_t>(std::nearbyint(static_cast<float>(needed) * value)), needed);
}

// At the same milestone, 30 XP of 120 gives 0.25. When the shown milestone is behind, say 3
// against 5, the bar has to run to its end first, so the result is 1. A needed amount of 0 also
// gives 1 and avoids the division.
float MonthlyPassProgressBar::FillOf(const ProgressInfo& shown, const ProgressInfo& state) {
    if (shown.NextMilestoneNumber >= state.NextMilestoneNumber && state.XpNeededToAdvance != 0)
        return static_cast<float>(state.XpInCurrentMilestone) / static_cast<float>(state.XpNeededToAdvance);
    return 1.f;
}

void MonthlyPassProgressBar::Awake() {
    engine::AnimationEvents::Register(*this, "ChangeMilestoneNumberEvent",
                                      std::function<void()>([this] { ChangeMilestoneNumberEvent(); }));
}

void MonthlyPassProgressBar::OnEnable() {
    _animateXpBar = ces::Notifier::Instance().Subscribe<ces::MonthlyPassAnimateXpBarMessage>(
        [this](const ces::MonthlyPassAnimateXpBarMessage&) {
            // Two walks at once would both write to the snapshot and the slider, so the running
            // one is stopped first. The new one goes on from whatever the snapshot holds by then.
            if (_currentProgressAnimation) StopCoroutine(_currentProgressAnimation);
            _currentProgressAnimation = StartCoroutine(AnimateProgress());
        });
}

void MonthlyPassProgressBar::OnDisable() { _animateXpBar.Reset(); }

void MonthlyPassProgressBar::Initialize(ViewData data) {
    // The fallback object keeps the pointer non-null, which SetFill and the level-up callback rely
    // on.
    _viewProgressInfo = data.ProgressInfo ? data.ProgressInfo : std::make_shared<ProgressInfo>();
    _milestoneService = data.MilestoneService;
    const ProgressInfo& shown = *_viewProgressInfo;
    if (engine::Slider* slider = barFill.get()) slider->SetValueWithoutNotify(FillOf(shown, shown));
    // The cap keeps the text within the milestone: 130 XP of 120 shows as "120 / 120".
    if (engine::Text* text = xpText.get())
        text->SetText(XpText(std::min(shown.XpInCurrentMilestone, shown.XpNeededToAdvance), shown.XpNeededToAdvance));
    ShowNumber(shown.NextMilestoneNumber);
}

void MonthlyPassProgressBar::ChangeMilestoneNumberEvent() {
    // Works on a copy, so the call does not depend on the member staying unchanged. Before the
    // first level-up the function is empty and the event does nothing.
    if (auto action = _changeMilestoneAction) action();
}

void MonthlyPassProgressBar::ShowNumber(int32_t nextMilestoneNumber) {
    // The snapshot holds the next milestone, and the badge shows the one before it: 4 is drawn as
    // 3.
    if (engine::Text* text = milestoneNumberText.get()) text->SetText(std::to_string(nextMilestoneNumber - 1));
}

void MonthlyPassProgressBar::SetFill(float value) {
    if (engine::Slider* slider = barFill.get()) slider->SetValueWithoutNotify(value);
    if (engine::Text* text = xpText.get()) text->SetText(XpTextAt(_viewProgressInfo->XpNeededToAdvance, value));
}

engine::Routine MonthlyPassProgressBar::AnimateFill(float target, float duration) {
    _barFillInProgress = true;
    engine::Slider* slider = barFill.get();
    const float from = slider ? slider->value() : 0.f;
    float elapsed = 0;
    while (elapsed < duration) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        // Linear in elapsed time: from 0.2 to 1 over 0.75 seconds, the bar stands at 0.6 after
        // 0.375. The cap stops a long frame from overshooting.
        SetFill(from + (target - from) * std::min(elapsed / duration, 1.f));
    }
    // Lands exactly on the target, also when the duration is zero and the loop never runs.
    SetFill(target);
    _barFillInProgress = false;
}

engine::Routine MonthlyPassProgressBar::AnimateProgress() {
    if (!_milestoneService || !_viewProgressInfo) co_return;
    ProgressInfo& shown = *_viewProgressInfo;
    // A copy taken once: XP earned during the walk is picked up by the next message, not by this
    // loop.
    const ProgressInfo live = _milestoneService->GetProgressInfo(_milestoneService->CumulativeXp());
    while (shown.NextMilestoneNumber < live.NextMilestoneNumber) {
        shown.XpInCurrentMilestone = shown.XpNeededToAdvance;
        co_await AnimateFill(1.f, FillDuration);
        shown.NextMilestoneNumber += 1;
        shown.XpInCurrentMilestone = 0;
        // Thresholds are cumulative, so the length of one milestone is a difference: with 100 XP
        // to reach milestone 2 and 250 to reach 3, the step to 3 needs 150. The first milestone
        // has nothing before it.
        const int32_t before =
            shown.NextMilestoneNumber > 1 ? _milestoneService->GetXpToReachMilestone(shown.NextMilestoneNumber - 1) : 0;
        shown.XpNeededToAdvance = _milestoneService->GetXpToReachMilestone(shown.NextMilestoneNumber) - before;
        engine::Animator* animator = bannerAnimator.get();
        if (!animator) {
            ShowNumber(shown.NextMilestoneNumber);
            SetFill(0.f);
            continue;
        }
        // Set before the trigger, because the animation event fired by it calls this action. The
        // snapshot has already moved on, so the number and the XP total shown during the reset
        // belong to the new milestone.
        _changeMilestoneAction = [this] {
            ShowNumber(_viewProgressInfo->NextMilestoneNumber);
            _currentFill = StartCoroutine(AnimateFill(0.f, BarResetDuration));
        };
        animator->SetTrigger("LevelUp");
        co_await engine::WaitForSeconds(BannerLevelUpDuration);
        // The reset fill started by the event may still be running after the fixed wait. Starting
        // the next fill too early would have two routines moving one slider.
        co_await engine::WaitUntil([this] { return !_barFillInProgress; });
    }
    co_await AnimateFill(FillOf(shown, live), FillDuration);
    // Stored only after the fill ends, so a walk stopped midway leaves the old XP in the snapshot
    // for the next one to work from.
    shown.XpInCurrentMilestone = live.XpInCurrentMilestone;
}

}  // namespace MonthlyPass::View
