/*
 * Fills a gift's bubble with rewards and replays the gift's idle animation at random intervals
 * while the component is enabled. OnEnable starts the loop and OnDisable stops it through the
 * stored handle, so the two must stay paired.
 */
#include "liveops/chakrachamp/ChakraChampRewardView.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/anim/AnimationEvents.h"

void ChakraChampRewardView::SetData(const std::vector<Reward>& rewards) {
    if (auto* preview = rewardPreview.get()) {
        // A row is reused for another placing: the previous rewards go first.
        if (engine::GameObject* parent = preview->rewardsParent.get())
            for (const auto& child : parent->children()) engine::GameObject::Destroy(child.get());
        preview->Initialize(rewards);
    }
    // Runs even when there is no preview, so the bubble's width still follows the number of
    // rewards.
    SetBubbleLayout(rewards.size());
}

void ChakraChampRewardView::SetBubbleLayout(size_t numberOfRewards) {
    if (auto* layout = bubbleLayout.get()) layout->priority = numberOfRewards == 1 ? 1 : 0;
}

void ChakraChampRewardView::AfterGiftAnimations() {
    if (auto* a = animator.get()) a->SetTrigger(ChangeNumberPlateTrigger);
}

float ChakraChampRewardView::NextIdleWait() {
    return engine::Random::Global().Range(MinIdleWait, MaxIdleWait);
}

void ChakraChampRewardView::Awake() {
    engine::AnimationEvents::Register(*this, "AfterGiftAnimations", [this] { AfterGiftAnimations(); });
}

void ChakraChampRewardView::OnEnable() {
    idle_ = StartCoroutine(IdleLoop());
}

void ChakraChampRewardView::OnDisable() {
    idle_.Stop();
}

engine::Routine ChakraChampRewardView::IdleLoop() {
    for (;;) {
        // The wait comes first, so a gift just enabled rests for 2.5 to 5 seconds before its first
        // wiggle.
        co_await engine::WaitForSeconds(NextIdleWait());
        if (auto* a = animator.get()) a->Play(IdleState, -1, 0);
    }
}
