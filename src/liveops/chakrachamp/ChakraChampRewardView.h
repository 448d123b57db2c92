#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/LayoutElement.h"
#include "foundation/Reward.h"
#include "liveops/previews/ClickRewardPreview.h"

// A gift whose tap opens a bubble of its rewards; it wiggles now and then while shown. Also the
// reward of the ranking leaderboards' rows.
class ChakraChampRewardView : public engine::Component {
public:
    static constexpr const char* TemplateName = "LiveOps/ChakraChampRewardView";
    static constexpr const char* IdleState = "Gift_Idle";
    static constexpr const char* StartGiftAnimationTrigger = "StartGiftAnimation";
    static constexpr const char* ChangeNumberPlateTrigger = "ChangeNumberPlate";
    static constexpr float MinIdleWait = 2.5f;
    static constexpr float MaxIdleWait = 5.0f;

    engine::Handle<engine::Animator> animator;
    engine::Handle<ClickRewardPreview> rewardPreview;
    engine::Handle<engine::LayoutElement> bubbleLayout;

    void SetData(const std::vector<Reward>& rewards);
    // One reward gets the narrow bubble (priority 1), several the wide one.
    void SetBubbleLayout(size_t numberOfRewards);
    // The gift's animation event.
    void AfterGiftAnimations();

    // The wait before the next idle wiggle, drawn from the engine's shared generator.
    static float NextIdleWait();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void RegisterTemplate();

private:
    engine::Routine IdleLoop();
    engine::RoutineHandle idle_;
};
