#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/Subscription.h"
#include "monthlypass/MonthlyPassMilestoneService.h"

namespace MonthlyPass::View {

using ProgressSnapshot = std::shared_ptr<Logic::MonthlyPassMilestoneService::ProgressInfo>;

// The XP bar with the number of the milestone in progress. It draws the snapshot it is given
// and, on MonthlyPassAnimateXpBarMessage, walks that snapshot milestone by milestone up to the
// live XP, so the next bar over the same snapshot starts where this one stopped.
class MonthlyPassProgressBar : public engine::Component {
public:
    using ProgressInfo = Logic::MonthlyPassMilestoneService::ProgressInfo;
    struct ViewData {
        ProgressSnapshot ProgressInfo;
        Logic::MonthlyPassMilestoneService* MilestoneService = nullptr;
    };

    static constexpr float BannerLevelUpDuration = 1.0f;
    static constexpr float FillDuration = 0.75f;
    static constexpr float BarResetDuration = 0.3f;

    engine::Handle<engine::Slider> barFill;
    engine::Handle<engine::Text> xpText;
    engine::Handle<engine::Text> milestoneNumberText;
    // Only where the bar has a level-up animation (the banner).
    engine::Handle<engine::Animator> bannerAnimator;

    // A bar of `width` under `parent`: fill, XP text and milestone number.
    static MonthlyPassProgressBar* Create(engine::GameObject& parent, float width);

    void Initialize(ViewData data);
    // Called by the level-up animation.
    void ChangeMilestoneNumberEvent();

    // "{xp} / {needed}".
    static std::string XpText(int32_t xp, int32_t needed);
    // The text of a bar filled to `value` while it moves: the XP rounded, halves to even.
    static std::string XpTextAt(int32_t needed, float value);
    // The fill of `state` drawn over the displayed state `shown`.
    static float FillOf(const ProgressInfo& shown, const ProgressInfo& state);
    bool FillInProgress() const { return _barFillInProgress; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine AnimateProgress();
    engine::Routine AnimateFill(float target, float duration);
    void SetFill(float value);
    void ShowNumber(int32_t nextMilestoneNumber);

    ProgressSnapshot _viewProgressInfo;
    Logic::MonthlyPassMilestoneService* _milestoneService = nullptr;
    bool _barFillInProgress = false;
    engine::RoutineHandle _currentProgressAnimation;
    engine::RoutineHandle _currentFill;
    std::function<void()> _changeMilestoneAction;
    CustomEventSystem::Subscription _animateXpBar;
};

}  // namespace MonthlyPass::View
