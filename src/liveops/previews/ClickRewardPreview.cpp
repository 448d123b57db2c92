/*
 * Turns a button into a toggle for a bubble of rewards and builds the template that carries both.
 * Awake wraps the bubble's animator in an InfoBubble and hooks the tap to it, so open or closed is
 * remembered there, not here. Initialize is independent of that and only fills the row with cells.
 */
#include "liveops/previews/ClickRewardPreview.h"

#include <functional>

#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Extensions.h"
#include "liveops/previews/RewardBubbleView.h"

namespace {

constexpr const char* kBubbleController = "ClickRewardPreviewBubble";

}  // namespace

void ClickRewardPreview::Awake() {
    infoBubble_ =
        std::make_unique<InfoBubble>(bubbleAnimator, OpenRewardBubbleStateName, CloseRewardBubbleStateName);
    if (auto* tap = button.get()) {
        // The listener captures the bare InfoBubble rather than this component, so it is valid
        // only while infoBubble_ owns that object.
        InfoBubble* bubble = infoBubble_.get();
        Extensions::SetListener<>(tap->onClick, std::function<void()>([bubble] { bubble->ToggleBubble(); }));
    }
}

void ClickRewardPreview::OnEnable() {
    // A bubble left open when the component was disabled is closed on return; one already closed
    // is left alone.
    if (infoBubble_) infoBubble_->CloseBubble();
}

void ClickRewardPreview::OnDestroy() {
    // The tap's listener points at the bubble: it goes first.
    if (auto* tap = button.get()) tap->onClick.RemoveAllListeners();
    infoBubble_.reset();
}

void ClickRewardPreview::Initialize(const std::vector<Reward>& rewards) {
    engine::GameObject* parent = rewardsParent.get();
    if (!parent) return;
    for (const Reward& reward : rewards) {
        engine::GameObject* cell = engine::Templates::Instantiate(rewardItemTemplate, parent);
        auto* item = cell ? cell->GetComponent<OfferRewardItem>() : nullptr;
        // A template without an OfferRewardItem yields nothing to fill, so the loop moves on to
        // the next reward.
        if (!item) continue;
        item->Init(reward.type, true, false, nullptr);
        item->SetCount(reward.GetAmountString());
        if (Reward::IsTimed(reward.type)) item->SetTimerText();
    }
}

void ClickRewardPreview::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        using engine::Color;
        // Awake reads button and bubbleAnimator, which are assigned further down, so the root
        // stays inactive until both are set.
        root.SetActive(false);
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({100, 44});
        root.AddComponent<engine::Image>()->SetColor(Color{0.35f, 0.7f, 0.3f, 1});
        engine::GameObject* label =
            engine::DefaultControls::CreateText(&root, "Label", "?", 26, Color::White());
        label->GetComponent<engine::RectTransform>()->SetSizeDelta({100, 44});
        label->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
        label->GetComponent<engine::Text>()->SetRaycastTarget(false);
        auto* preview = root.AddComponent<ClickRewardPreview>();
        preview->button = root.AddComponent<engine::Button>()->handle<engine::Button>();
        RewardBubbleView view = RewardBubbleView::Build(root, kBubbleController);
        preview->rewardsParent = view.rewards->handle();
        preview->bubbleAnimator = view.bubble->GetComponent<engine::Animator>()->handle<engine::Animator>();
        root.SetActive(true);
    });
}
