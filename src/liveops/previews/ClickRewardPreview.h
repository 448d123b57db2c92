#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "foundation/Reward.h"
#include "liveops/ui/InfoBubble.h"
#include "shop/OfferRewardItem.h"

// A reward button whose tap opens or closes a bubble of rewards; opening one closes any other
// open bubble.
class ClickRewardPreview : public engine::Component {
public:
    static constexpr const char* TemplateName = "LiveOps/ClickRewardPreview";
    static constexpr const char* OpenRewardBubbleStateName = "Bubble_PopOut";
    static constexpr const char* CloseRewardBubbleStateName = "Bubble_PopIn";

    std::string rewardItemTemplate = OfferRewardItem::TemplateName;
    engine::Handle<engine::GameObject> rewardsParent;
    engine::Handle<engine::Animator> bubbleAnimator;
    engine::Handle<engine::Button> button;

    // One offer cell per reward, in order; the timed kinds in the timer style.
    void Initialize(const std::vector<Reward>& rewards);
    // None before the component woke.
    InfoBubble* infoBubble() const { return infoBubble_.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    static void RegisterTemplate();

private:
    std::unique_ptr<InfoBubble> infoBubble_;
};
