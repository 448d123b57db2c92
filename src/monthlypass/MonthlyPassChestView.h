#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "foundation/Reward.h"
#include "liveops/previews/ClickRewardPreview.h"

namespace MonthlyPass::View {

// The chest of the last milestone's rewards; a tap shows them in a bubble.
class MonthlyPassChestView : public engine::Component {
public:
    engine::Handle<ClickRewardPreview> rewardPreview;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::LayoutElement> bubbleLayout;

    // Adds the chest's look, its animator and the preview to `chest`.
    static MonthlyPassChestView* Build(engine::GameObject& chest);

    void Initialize(const std::vector<Reward>& rewards);
    void AnimateOpening();
    bool IsInitialized() const { return _isInitialized; }

    void OnEnable() override;

private:
    bool _isInitialized = false;
};

}  // namespace MonthlyPass::View
