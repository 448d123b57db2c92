/*
 * Runs the open, claim and pay steps of a chest reward popup over the hooks its subclasses fill
 * in. OnShow resets the flags, reads the record, fills the reward list and points the button at
 * Open; Open repoints it at Claim; Claim starts the closing animation. The animation event named
 * Hide, bound in Awake, then brings control to Hide, where Grant is called. Two flags carry the
 * state between these steps: claimed_ says a claim was made, granted_ that it was paid.
 */
#include "events/chests/KChestRewardBase.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "events/chests/ChestPopupArt.h"
#include "foundation/KLocalization.h"
#include "liveops/KTCRewardItem.h"
#include "shell/popups/KSingletonePopupController.h"

void KChestRewardBase::Awake() {
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

void KChestRewardBase::OnShow(const Parameters&) {
    claimed_ = false;
    granted_ = false;
    // With no record nothing below runs, so the button gets no listener and no rewards are listed;
    // the flags are already reset, so a later Hide cannot pay for an earlier show.
    if (!ReadChest()) return;
    ChestPopupArt::PlayOnMapHUD("hideMapHUD");
    if (auto* a = animator.get()) a->Play("StarChestReward_in", -1, 0);
    if (engine::GameObject* root = rewardsRoot.get()) {
        // Registered on first need only; the check keeps a second show from registering the
        // template again.
        if (!engine::Templates::Has(rewardItemTemplate)) KTCRewardItem::RegisterTemplate();
        for (const Reward& reward : ListedRewards())
            if (engine::GameObject* row = engine::Templates::Instantiate(rewardItemTemplate, root))
                if (auto* item = row->GetComponent<KTCRewardItem>()) item->SetRewardItemData(reward);
    }
    if (engine::Animator* chest = ChestAnimator()) chest->Play(ChestState("In"), -1, 0);
    SetButtonText("open");
    if (auto* b = button.get()) {
        b->onClick.RemoveAllListeners();
        // The listener holds a handle, not a raw pointer, so a click after the popup is gone finds
        // null and does nothing.
        b->onClick.AddListener([self = handle<KChestRewardBase>()] {
            if (KChestRewardBase* popup = self.get()) popup->Open();
        });
    }
}

void KChestRewardBase::Open() {
    if (auto* a = animator.get()) a->Play("StarChestReward_open", -1, 0);
    if (engine::Animator* chest = ChestAnimator()) chest->Play(ChestState("Open"), -1, 0);
    SetButtonText("claim");
    // The same button claims next; the open step does not run twice.
    if (auto* b = button.get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self = handle<KChestRewardBase>()] {
            if (KChestRewardBase* popup = self.get()) popup->Claim();
        });
    }
}

void KChestRewardBase::Claim() {
    if (claimed_) return;
    claimed_ = true;
    if (auto* b = button.get()) b->gameObject().SetActive(false);
    OnClaim();
    if (auto* a = animator.get()) a->Play("StarChestReward_out", -1, 0);
    if (engine::Animator* chest = ChestAnimator()) chest->Play(ChestState("Out"), -1, 0);
}

void KChestRewardBase::Hide() {
    // Only the claim's closing animation pays, and only once.
    if (claimed_ && !granted_) {
        // Set before Grant, so a Hide reached again from inside it does not pay twice.
        granted_ = true;
        Grant();
    }
    ChestPopupArt::PlayOnMapHUD("showMapHUD");
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}

void KChestRewardBase::SetButtonText(const std::string& key) {
    engine::Button* b = button.get();
    if (!b) return;
    if (auto* label = b->gameObject().GetComponentInChildren<engine::Text>())
        label->SetText(KLocalization::Get(key));
}

void KChestRewardBase::BuildLook(engine::GameObject& root, KChestRewardBase& popup, const std::string& title,
                                 engine::Color chest) {
    ChestPopupArt::Look look;
    look.title = title;
    look.buttonLabel = KLocalization::Get("open");
    look.rewards = true;
    look.chest = chest;
    const ChestPopupArt::Parts parts = ChestPopupArt::Build(root, look);
    popup.button = parts.button;
    popup.chestRoot = parts.chestRoot;
    popup.rewardsRoot = parts.rewardsRoot;
    if (auto* a = root.GetComponent<engine::Animator>()) popup.animator = a->handle<engine::Animator>();
}
