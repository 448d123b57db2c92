/*
 * Holds a chest's current mode in two flags, set by the two Initialize methods and read back
 * whenever the component is enabled.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "foundation/Reward.h"
#include "liveops/previews/RewardPreview.h"

// A placing's chest: either a preview (pressing it shows what it holds) or, once the rewards can
// be collected, a claim button.
class RewardChestWithPreview : public engine::Component {
public:
    static constexpr const char* TemplateName = "LiveOps/RewardChestWithPreview";
    // The trigger names must match the parameters of the controller that RegisterTemplate loads.
    static constexpr const char* OpenStateTrigger = "OpenState";
    static constexpr const char* RewardWaitingStateTrigger = "RewardWaitingState";

    engine::Handle<RewardPreview> rewardPreview;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Animator> chestAnimator;

    void InitializeAsRewardPreview(const std::vector<Reward>& rewards);
    void InitializeAsClaimButton(std::function<void()> clickCallback);

    bool showingPreview() const { return showingPreview_; }
    bool waitingForClaim() const { return waitingForClaim_; }

    void OnEnable() override;

    static void RegisterTemplate();

private:
    void SetStateTrigger();

    // Both stay false until an Initialize call; each call then sets one and clears the other.
    bool showingPreview_ = false;
    bool waitingForClaim_ = false;
};
