#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "monthlypass/quests/QuestData.h"

namespace MonthlyPass::Logic {
class MonthlyPassQuestService;
}

namespace MonthlyPass::View {

class MonthlyPassQuestsUIResources;

// How far a snapshot moves towards its live quest in one step: within a tier it takes the
// progress; one tier behind it takes tier and progress; further behind it goes up one tier with
// a full bar, so every tier crossed gets its own fill.
void StepSnapshotTowards(Logic::QuestData& snapshot, const Logic::QuestData& live,
                         const Logic::MonthlyPassQuestService& questService);
// The snapshot sits at the live quest's Gold goal.
bool IsSnapshotCompleted(const Logic::QuestData& snapshot, const Logic::MonthlyPassQuestService& questService);

// One quest of the quests tab. It shows what the popup last showed (the snapshot) and animates
// it up to the live quest, tier by tier, advancing the snapshot as it goes.
class MonthlyPassQuestView : public engine::Component {
public:
    static constexpr float FillDuration = 0.75f;
    static constexpr float ProgressAnimationStartDelay = 0.5f;
    static constexpr float TierUpgradeDelay = 0.5f;

    struct ViewData {
        // Points into the controller's snapshot list, which it keeps alive.
        std::shared_ptr<Logic::QuestData> PopupQuestData;
        Logic::QuestData QuestData;
        Logic::MonthlyPassQuestService* QuestService = nullptr;
        const MonthlyPassQuestsUIResources* UiResources = nullptr;
    };

    engine::Handle<engine::Image> fromBackground, toBackground, icon;
    engine::Handle<engine::GameObject> checkmark;
    engine::Handle<engine::Slider> progressBar;
    engine::Handle<engine::Text> progressBarText, xpText, questDescription;
    engine::Handle<engine::Animator> animator;

    void Initialize(ViewData data);
    void Collapse();
    void Squish();
    bool IsStateOutdated() const;
    bool IsAnimating() const { return _animation.IsRunning(); }
    const ViewData& Data() const { return _data; }

    void UpgradeTransitionAnimationEvent();
    void UpdateBackgroundAnimationEvent();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Draw();
    void SetProgress(int32_t shown, int32_t goal, float value);
    engine::Routine ProgressAnimation();
    engine::SpritePtr Background(Logic::QuestTier tier) const;
    void SetTrigger(const std::string& name);

    ViewData _data;
    bool _initialized = false;
    engine::RoutineHandle _animation;
};

}  // namespace MonthlyPass::View
