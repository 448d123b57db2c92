/*
 * Pops up a bubble while a press lasts and runs the same animation backwards once it ends. A press
 * restarts the animator's state and sets Direction to 1; a release sets it to -1, and Update then
 * moves the state's time back a little each frame until it reaches zero. Direction is thus the
 * link between the pointer handlers and Update. Initialize only fills the row of cells and plays
 * no part in the animation.
 */
#include "liveops/previews/RewardPreview.h"

#include <algorithm>

#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "liveops/previews/RewardBubbleView.h"

namespace {

constexpr const char* kBubbleController = "RewardPreviewBubble";

}  // namespace

void RewardPreview::Awake() {
    if (auto* animator = bubbleAnimator.get()) animator->SetFloat(DirectionParameter, 0);
}

void RewardPreview::Initialize(const std::vector<Reward>& rewards) {
    engine::GameObject* parent = rewardsParent.get();
    if (!parent) return;
    for (const Reward& reward : rewards) {
        engine::GameObject* cell = engine::Templates::Instantiate(rewardItemTemplate, parent);
        auto* item = cell ? cell->GetComponent<RewardItem>() : nullptr;
        if (!item) continue;
        item->Init(reward.type, true, false, nullptr);
        item->SetCount(reward.GetAmountString());
    }
}

void RewardPreview::ShowBubble() {
    engine::Animator* animator = bubbleAnimator.get();
    if (!animator) return;
    const std::string state = animator->GetCurrentAnimatorStateInfo().name;
    if (!state.empty()) animator->Play(state, 0, 0);
    animator->SetFloat(DirectionParameter, 1);
}

void RewardPreview::HideBubble() {
    engine::Animator* animator = bubbleAnimator.get();
    if (!animator) return;
    const auto state = animator->GetCurrentAnimatorStateInfo();
    // During a long press the normalized time can run past 1, say to 3.2; clamping it to 1 lets
    // the shrink start at once instead of first working off the surplus 2.2 lengths.
    if (!state.name.empty()) animator->Play(state.name, 0, std::clamp(state.normalizedTime, 0.0f, 1.0f));
    animator->SetFloat(DirectionParameter, -1);
}

void RewardPreview::Update() {
    // The animator only runs forwards: going back, the state's time is moved here.
    engine::Animator* animator = bubbleAnimator.get();
    if (!animator || animator->GetFloat(DirectionParameter) >= 0) return;
    const auto state = animator->GetCurrentAnimatorStateInfo();
    // A zero length would divide by zero below, and a time of zero means the shrink has finished.
    if (state.length <= 0 || state.normalizedTime <= 0) return;
    // Normalized time counts in state lengths: with a length of 0.5 s and a frame of 0.02 s the
    // step is 0.04, so 0.50 becomes 0.46.
    animator->Play(state.name, 0,
                   std::max(0.0f, state.normalizedTime - engine::Time::deltaTime() / state.length));
}

void RewardPreview::OnPointerDown(engine::PointerEventData&) {
    if (isActiveAndEnabled()) ShowBubble();
}

void RewardPreview::OnPointerUp(engine::PointerEventData&) {
    if (isActiveAndEnabled()) HideBubble();
}

void RewardPreview::BuildBubble(engine::GameObject& owner, RewardPreview& preview) {
    RewardBubbleView view = RewardBubbleView::Build(owner, kBubbleController);
    preview.rewardsParent = view.rewards->handle();
    preview.bubbleAnimator = view.bubble->GetComponent<engine::Animator>()->handle<engine::Animator>();
}

void RewardPreview::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        using engine::Color;
        // Awake writes to bubbleAnimator, which BuildBubble assigns, so the root is activated only
        // after that call.
        root.SetActive(false);
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({90, 90});
        root.AddComponent<engine::Image>()->SetColor(Color{0.3f, 0.55f, 0.85f, 1});
        engine::GameObject* ribbon =
            engine::DefaultControls::CreateImage(&root, "Ribbon", {16, 90}, Color{0.95f, 0.8f, 0.25f, 1});
        ribbon->GetComponent<engine::Image>()->SetRaycastTarget(false);
        auto* preview = root.AddComponent<RewardPreview>();
        preview->button = root.AddComponent<engine::Button>()->handle<engine::Button>();
        BuildBubble(root, *preview);
        root.SetActive(true);
    });
}
