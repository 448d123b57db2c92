/*
 * Forwards three named animation events to the garden reward popup held in `popup`. Awake ties
 * each name to a method, and each method looks the popup up again when its event fires, so an
 * event does nothing if the handle is empty.
 */
#include "events/chests/ChestAnimEventHolder.h"

#include "engine/GameObject.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "garden/KPopupGardenReward.h"

void ChestAnimEventHolder::Awake() {
    engine::AnimationEvents::Register(*this, "chestOpen", std::function<void()>([this] { chestOpen(); }));
    engine::AnimationEvents::Register(*this, "chestClose", std::function<void()>([this] { chestClose(); }));
    engine::AnimationEvents::Register(*this, "chestHideRewards", std::function<void()>([this] { chestHideRewards(); }));
}

void ChestAnimEventHolder::chestOpen() {
    KPopupGardenReward* owner = popup.get();
    if (!owner) return;
    // The popup's own reward and count lists go to both calls, pictures first.
    owner->SetPicture(owner->rewardsList, owner->countsList);
    owner->AddReward(owner->rewardsList, owner->countsList);
}

void ChestAnimEventHolder::chestClose() {
    if (KPopupGardenReward* owner = popup.get()) owner->Hide();
}

void ChestAnimEventHolder::chestHideRewards() {
    KPopupGardenReward* owner = popup.get();
    engine::GameObject* root = owner ? owner->rootRewards.get() : nullptr;
    if (!root) return;
    // Only direct children of the rewards root are played; those without an Animator are skipped.
    for (const auto& child : root->children())
        if (auto* a = child->GetComponent<engine::Animator>()) a->Play("PulsingRewardAnim_out", -1, 0);
}
