#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"
#include "foundation/Reward.h"
#include "shop/RewardItem.h"

// A bubble of rewards shown while the finger is down on its owner and shrinking back the way it
// came when the finger lifts. The bubble's animator reads "Direction": 0 idle, 1 forwards, -1
// backwards.
class RewardPreview : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
public:
    static constexpr const char* TemplateName = "LiveOps/RewardPreview";
    static constexpr const char* DirectionParameter = "Direction";

    std::string rewardItemTemplate = RewardItem::TemplateName;
    engine::Handle<engine::GameObject> rewardsParent;
    engine::Handle<engine::Animator> bubbleAnimator;
    engine::Handle<engine::Button> button;

    // Adds one cell per reward, in order; removes none.
    void Initialize(const std::vector<Reward>& rewards);
    // What a press and a release do.
    void ShowBubble();
    void HideBubble();

    void Awake() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

    // A tappable gift box with its bubble above.
    static void RegisterTemplate();
    // The bubble and its row of cells under `owner`, wired to `preview`.
    static void BuildBubble(engine::GameObject& owner, RewardPreview& preview);
};
