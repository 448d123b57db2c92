/*
 * Switches a chest between showing its rewards on a press and acting as a claim button, and builds
 * the chest's template. Each Initialize call enables the button, fires the matching animator
 * trigger, turns the RewardPreview on or off and records the mode in two flags. OnEnable reads
 * those flags to fire the trigger again, which covers a chest that was set up while hidden or was
 * hidden afterwards. The bubble itself is left to RewardPreview, which sits on the same root.
 */
#include "liveops/previews/RewardChestWithPreview.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Extensions.h"

void RewardChestWithPreview::InitializeAsRewardPreview(const std::vector<Reward>& rewards) {
    if (auto* b = button.get()) b->SetEnabled(true);
    // The trigger goes only to a chest that is active in the hierarchy; for a hidden one the flags
    // below are enough, as OnEnable sends the trigger later.
    if (auto* animator = chestAnimator.get(); animator && gameObject().activeInHierarchy())
        animator->SetTrigger(OpenStateTrigger);
    if (auto* preview = rewardPreview.get()) {
        preview->SetEnabled(true);
        preview->Initialize(rewards);
    }
    showingPreview_ = true;
    waitingForClaim_ = false;
}

void RewardChestWithPreview::InitializeAsClaimButton(std::function<void()> clickCallback) {
    if (auto* b = button.get()) b->SetEnabled(true);
    if (auto* animator = chestAnimator.get(); animator && gameObject().activeInHierarchy())
        animator->SetTrigger(RewardWaitingStateTrigger);
    // RewardPreview checks that it is enabled before it reacts to a press, so disabling it keeps
    // the bubble from popping up on a claim.
    if (auto* preview = rewardPreview.get()) preview->SetEnabled(false);
    if (auto* b = button.get()) Extensions::SetListener<>(b->onClick, std::move(clickCallback));
    showingPreview_ = false;
    waitingForClaim_ = true;
}

void RewardChestWithPreview::OnEnable() {
    SetStateTrigger();
}

void RewardChestWithPreview::SetStateTrigger() {
    engine::Animator* animator = chestAnimator.get();
    if (!animator) return;
    // After either Initialize call exactly one flag is true, so one trigger is set; before the
    // first call both are false and none is.
    if (showingPreview_) animator->SetTrigger(OpenStateTrigger);
    if (waitingForClaim_) animator->SetTrigger(RewardWaitingStateTrigger);
    const std::string state = animator->GetCurrentAnimatorStateInfo().name;
    // Replays the reported state on layer 0 from its beginning; an empty name means there is none
    // to replay.
    if (!state.empty()) animator->Play(state, 0, 0);
}

void RewardChestWithPreview::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        using engine::Color;
        // OnEnable needs chestAnimator, which is assigned near the end, so the root is activated
        // only once the handles are set.
        root.SetActive(false);
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({110, 100});
        // A transparent hit area over the whole chest.
        root.AddComponent<engine::Image>()->SetColor(Color{1, 1, 1, 0});

        engine::GameObject* chest = engine::GameObject::Create("Chest", &root);
        chest->AddComponent<engine::RectTransform>()->SetSizeDelta({110, 100});
        engine::GameObject* glow =
            engine::DefaultControls::CreateImage(chest, "Glow", {130, 110}, Color{1, 0.9f, 0.4f, 0.55f});
        glow->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(28));
        glow->GetComponent<engine::Image>()->SetType(engine::Image::Type::Sliced);
        // Glow and LidOpen start hidden, which leaves a closed, unlit chest as the first look.
        glow->SetActive(false);
        engine::GameObject* box =
            engine::DefaultControls::CreateImage(chest, "Box", {100, 56}, Color{0.55f, 0.33f, 0.15f, 1});
        box->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -18});
        engine::GameObject* lock =
            engine::DefaultControls::CreateImage(box, "Lock", {16, 20}, Color{0.95f, 0.8f, 0.25f, 1});
        lock->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 10});
        engine::GameObject* lid =
            engine::DefaultControls::CreateImage(chest, "Lid", {108, 24}, Color{0.85f, 0.62f, 0.2f, 1});
        lid->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 22});
        engine::GameObject* lidOpen =
            engine::DefaultControls::CreateImage(chest, "LidOpen", {108, 16}, Color{0.7f, 0.48f, 0.15f, 1});
        lidOpen->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 38});
        lidOpen->SetActive(false);
        for (auto* part : {glow, box, lock, lid, lidOpen})
            part->GetComponent<engine::Image>()->SetRaycastTarget(false);
        // On the root and ahead of the chest's own component: an animator starts over when shown,
        // and the chest's state must be set after that.
        auto* chestAnimator = root.AddComponent<engine::Animator>();
        chestAnimator->LoadController("RewardChestWithPreview");

        auto* preview = root.AddComponent<RewardPreview>();
        RewardPreview::BuildBubble(root, *preview);
        auto* component = root.AddComponent<RewardChestWithPreview>();
        component->rewardPreview = preview->handle<RewardPreview>();
        component->button = root.AddComponent<engine::Button>()->handle<engine::Button>();
        component->chestAnimator = chestAnimator->handle<engine::Animator>();
        root.SetActive(true);
    });
}
