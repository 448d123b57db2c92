/*
 * Draws one quest row from a stored snapshot and plays it forward until it matches the live quest.
 * Initialize and OnEnable lead to Draw, which paints the snapshot and starts ProgressAnimation
 * when the two states differ. That coroutine fills the bar and, at a tier change, relies on the
 * two animation event methods, which the animator can fire or the coroutine can call itself. The
 * snapshot is shared with whoever supplied it, so progress written here outlasts the view.
 */
#include "monthlypass/MonthlyPassQuestView.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/AnimationEvents.h"
#include "foundation/Notifier.h"
#include "monthlypass/MonthlyPassMessages.h"
#include "monthlypass/MonthlyPassQuestService.h"
#include "monthlypass/MonthlyPassQuestsUIResources.h"

namespace MonthlyPass::View {

namespace ces = CustomEventSystem;
using Logic::QuestData;
using Logic::QuestTier;

namespace {

QuestTier NextTier(QuestTier tier) { return static_cast<QuestTier>(static_cast<int32_t>(tier) + 1); }

std::string ProgressText(int32_t shown, int32_t goal) { return std::to_string(shown) + " / " + std::to_string(goal); }

}  // namespace

// A snapshot whose tier is above the live one matches no branch and is left unchanged. For a
// snapshot two tiers behind, the first call takes the last branch and the second lands on the live
// tier and progress.
void StepSnapshotTowards(QuestData& snapshot, const QuestData& live, const Logic::MonthlyPassQuestService& questService) {
    if (snapshot.Tier == live.Tier) {
        snapshot.UpdateProgress(live.Progress);
    } else if (NextTier(snapshot.Tier) == live.Tier) {
        snapshot.UpdateTier(live.Tier);
        snapshot.UpdateProgress(live.Progress);
    } else if (snapshot.Tier < live.Tier) {
        // The tier goes up first because GetNextGoal is asked about the snapshot as it then
        // stands, which gives the goal of the new tier.
        snapshot.UpdateTier(NextTier(snapshot.Tier));
        snapshot.UpdateProgress(questService.GetNextGoal(snapshot));
    }
}

bool IsSnapshotCompleted(const QuestData& snapshot, const Logic::MonthlyPassQuestService& questService) {
    return questService.IsQuestCompleted(snapshot);
}

void MonthlyPassQuestView::Awake() {
    // Animation clips reach these methods by the strings given here, so renaming one cuts the clip
    // off and leaves the crossing to the fallback in ProgressAnimation.
    engine::AnimationEvents::Register(*this, "UpgradeTransitionAnimationEvent",
                                      std::function<void()>([this] { UpgradeTransitionAnimationEvent(); }));
    engine::AnimationEvents::Register(*this, "UpdateBackgroundAnimationEvent",
                                      std::function<void()>([this] { UpdateBackgroundAnimationEvent(); }));
}

void MonthlyPassQuestView::Initialize(ViewData data) {
    _data = std::move(data);
    _initialized = _data.PopupQuestData && _data.QuestService;
    if (!_initialized) return;
    if (auto* image = icon.get()) {
        image->SetSprite(_data.UiResources ? _data.UiResources->GetIconSprite(_data.PopupQuestData->Group) : nullptr);
        image->SetEnabled(image->sprite() != nullptr);
    }
    if (auto* text = questDescription.get()) text->SetText(_data.QuestService->GetQuestDescription(*_data.PopupQuestData));
    if (gameObject().activeInHierarchy()) Draw();
}

void MonthlyPassQuestView::OnEnable() {
    if (_initialized) Draw();
}

void MonthlyPassQuestView::OnDisable() { StopCoroutine(_animation); }

engine::SpritePtr MonthlyPassQuestView::Background(QuestTier tier) const {
    return _data.UiResources ? _data.UiResources->GetBackgroundSprite(tier) : nullptr;
}

void MonthlyPassQuestView::SetProgress(int32_t shown, int32_t goal, float value) {
    if (auto* bar = progressBar.get()) bar->SetValueWithoutNotify(value);
    if (auto* text = progressBarText.get()) text->SetText(ProgressText(shown, goal));
}

void MonthlyPassQuestView::Draw() {
    const QuestData& snapshot = *_data.PopupQuestData;
    const auto& questService = *_data.QuestService;
    if (auto* image = fromBackground.get()) image->SetSprite(Background(snapshot.Tier));
    const int32_t goal = questService.GetNextGoal(snapshot);
    SetProgress(std::min(snapshot.Progress, goal), goal, questService.GetNormalizedQuestProgress(snapshot));
    if (auto* text = xpText.get()) text->SetText(std::to_string(questService.TierXpRewards()[snapshot.Tier]));
    if (auto* tick = checkmark.get()) tick->SetActive(IsSnapshotCompleted(snapshot, questService));
    // Initialize and OnEnable can both arrive here, so a running animation is stopped before
    // another starts; two of them would write the same snapshot and bar.
    StopCoroutine(_animation);
    if (IsStateOutdated()) _animation = StartCoroutine(ProgressAnimation());
}

bool MonthlyPassQuestView::IsStateOutdated() const {
    if (!_data.PopupQuestData) return false;
    return _data.PopupQuestData->Progress != _data.QuestData.Progress || _data.PopupQuestData->Tier != _data.QuestData.Tier;
}

engine::Routine MonthlyPassQuestView::ProgressAnimation() {
    // One pass per tier: a snapshot two tiers behind fills to 1, upgrades, fills to 1, upgrades,
    // then fills to the live progress and returns. The start delay applies to each pass.
    for (;;) {
        co_await engine::WaitForSeconds(ProgressAnimationStartDelay);
        QuestData& snapshot = *_data.PopupQuestData;
        const QuestData& live = _data.QuestData;
        const auto& questService = *_data.QuestService;
        const int32_t goal = questService.GetNextGoal(snapshot);
        const bool sameTier = snapshot.Tier == live.Tier;
        const float from = progressBar ? progressBar->value() : 0.f;
        const float to = sameTier ? questService.GetNormalizedQuestProgress(live) : 1.f;
        for (float elapsed = 0; elapsed < FillDuration;) {
            co_await engine::NextFrame();
            elapsed += engine::Time::deltaTime();
            // Clamping the ratio keeps a long last frame from overshooting the target. With goal
            // 20, from 0.25 and to 0.75, half of FillDuration gives 0.5 and the text 10 / 20.
            const float value = from + (to - from) * std::min(elapsed / FillDuration, 1.f);
            SetProgress(static_cast<int32_t>(std::nearbyint(static_cast<float>(goal) * value)), goal, value);
        }
        if (sameTier) {
            // The snapshot is written after the fill, so a view disabled midway keeps the old
            // progress and replays the fill when enabled again.
            StepSnapshotTowards(snapshot, live, questService);
            if (questService.IsQuestCompleted(live)) {
                if (auto* tick = checkmark.get()) tick->SetActive(true);
                ces::Notifier::Instance().Notify(ces::MonthlyPassAnimateXpBarMessage{});
            }
            co_return;
        }
        if (auto* image = toBackground.get()) image->SetSprite(Background(NextTier(snapshot.Tier)));
        // Remembered so the check after the wait can tell whether an animation event has already
        // moved the snapshot; stepping again would skip a tier's fill.
        const QuestTier before = snapshot.Tier;
        SetTrigger("UpgradeTier");
        co_await engine::WaitForSeconds(TierUpgradeDelay);
        // A look without the upgrade timeline still has to cross the tier.
        if (_data.PopupQuestData->Tier == before) {
            UpgradeTransitionAnimationEvent();
            // Comes second because it reads the tier that the call before it has just written.
            UpdateBackgroundAnimationEvent();
        }
    }
}

void MonthlyPassQuestView::UpgradeTransitionAnimationEvent() {
    if (!_initialized) return;
    QuestData& snapshot = *_data.PopupQuestData;
    const auto& questService = *_data.QuestService;
    StepSnapshotTowards(snapshot, _data.QuestData, questService);
    // The step leaves the live progress or a full bar in the snapshot. Zero replaces it so that
    // the next pass, which starts from the slider's value, fills the new tier from empty.
    snapshot.UpdateProgress(0);
    SetProgress(0, questService.GetNextGoal(snapshot), 0);
    if (auto* text = xpText.get()) text->SetText(std::to_string(questService.TierXpRewards()[snapshot.Tier]));
    if (auto* text = questDescription.get()) text->SetText(questService.GetQuestDescription(snapshot));
    ces::Notifier::Instance().Notify(ces::MonthlyPassAnimateXpBarMessage{});
}

void MonthlyPassQuestView::UpdateBackgroundAnimationEvent() {
    if (!_initialized) return;
    if (auto* image = fromBackground.get()) image->SetSprite(Background(_data.PopupQuestData->Tier));
}

void MonthlyPassQuestView::SetTrigger(const std::string& name) {
    if (auto* a = animator.get()) a->SetTrigger(name);
}

void MonthlyPassQuestView::Collapse() { SetTrigger("Collapse"); }

void MonthlyPassQuestView::Squish() { SetTrigger("Squish"); }

}  // namespace MonthlyPass::View
