/*
 * Builds the chest and bubble templates by name and drives the chest made from them. Init stores
 * the rewards and the tap callback, and for a ready reward it also makes the bubble and starts the
 * routine that animates both. The preview calls swap between the two pictures stored by the
 * template builder, so they rely on the fields filled in there. RegisterTemplates has to come
 * before an Init that asks for the bubble by name.
 */
#include "ranking/RuneRaceReward.h"

#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "ranking/RePopupKit.h"
#include "ranking/RuneRace.h"

// Converts one for one and in order; repeated types are not merged, and an empty list gives an
// empty result.
std::vector<Reward> RuneRaceReward::ToRewards(const std::vector<KDailyPrizeData::DPRewardItem>& items) {
    std::vector<Reward> out;
    for (const auto& item : items) out.emplace_back(RuneRace::GetRewardTypeFrom(item.type), item.amount);
    return out;
}

void RuneRaceReward::Init(const std::vector<KDailyPrizeData::DPRewardItem>& positionRewards,
                          std::function<void()> callback, bool isRewardReady) {
    rewards = ToRewards(positionRewards);
    callback_ = std::move(callback);
    if (engine::Button* button = previewButton.get()) {
        // A second Init replaces the tap handler; without this one tap would run two listeners.
        button->onClick.RemoveAllListeners();
        // The listener holds a handle, not a bare pointer, so a tap after the chest is gone does
        // nothing. It reads callback_ at the time of the tap, and an empty callback is skipped.
        button->onClick.AddListener([self = handle<RuneRaceReward>()] {
            if (auto* chest = self.get(); chest && chest->callback_) chest->callback_();
        });
    }
    if (!isRewardReady) return;
    // The bubble becomes a sibling of the chest, or its child when the chest has no parent.
    engine::GameObject* parent = gameObject().parent();
    if (engine::GameObject* bubble = engine::Templates::Instantiate(rewardReadyTemplate, parent ? parent : &gameObject()))
        readyBubble_ = bubble->handle();
    StartCoroutine(ReadyBubbleIn());
}

// With the default delays the chest goes to Idle after 0.5 s and the bubble pops in 0.4 s later,
// 0.9 s after Init. Each handle is resolved after its wait, because the object may have gone in
// the meantime.
engine::Routine RuneRaceReward::ReadyBubbleIn() {
    co_await engine::WaitForSeconds(fadeDelay);
    if (engine::Animator* a = animator.get()) a->Play("Idle", -1, 0);
    co_await engine::WaitForSeconds(claimBubbleDelay);
    if (engine::GameObject* bubble = readyBubble_.get())
        if (auto* a = bubble->GetComponent<engine::Animator>()) a->Play("PopIn", -1, 0);
}

void RuneRaceReward::SetOpened() {
    if (engine::Image* image = rewardImage.get(); image && openedSprite) image->SetSprite(openedSprite);
}

void RuneRaceReward::PreviewOpen() { SetOpened(); }

void RuneRaceReward::PreviewClose() {
    if (engine::Image* image = rewardImage.get(); image && closedSprite) image->SetSprite(closedSprite);
}

void RuneRaceReward::RegisterTemplates() {
    for (size_t i = 0; i < TemplateNames.size(); ++i) {
        // The index is captured by value, so each builder keeps its own number once the loop has
        // moved on.
        engine::Templates::Register(TemplateNames[i], [i](engine::GameObject& root) {
            // Pictures count from 1 as the template names do: index 0 builds RuneRaceReward1 with
            // ChestClosed1 and ChestOpened1.
            const std::string number = std::to_string(i + 1);
            root.AddComponent<engine::RectTransform>()->SetSizeDelta({150, 150});
            auto* image = root.AddComponent<engine::Image>();
            image->SetSprite(engine::Sprite::Load("Resources/Ranking/Sprites/ChestClosed" + number));
            auto* button = root.AddComponent<engine::Button>();
            button->SetTargetGraphic(image);
            auto* animator = root.AddComponent<engine::Animator>();
            animator->LoadController(AnimatorName);
            // Back from a popup over the leaderboard the chest stays as it was.
            animator->keepAnimatorStateOnDisable = true;
            auto* chest = root.AddComponent<RuneRaceReward>();
            chest->rewardImage = image->handle<engine::Image>();
            chest->openedSprite = engine::Sprite::Load("Resources/Ranking/Sprites/ChestOpened" + number);
            // Taken from the image itself, so closing a preview restores the picture the chest
            // began with.
            chest->closedSprite = image->sprite();
            chest->previewButton = button->handle<engine::Button>();
            chest->animator = animator->handle<engine::Animator>();
        });
    }
    engine::Templates::Register(ReadyTemplateName, [](engine::GameObject& root) {
        auto* rt = root.AddComponent<engine::RectTransform>();
        rt->SetSizeDelta({170, 44});
        rt->SetAnchoredPosition({0, 95});
        auto* bubble = root.AddComponent<engine::Image>();
        bubble->SetColor(engine::Color::FromRGBA8(255, 236, 140));
        // Taps go to the chest beneath.
        bubble->SetRaycastTarget(false);
        engine::GameObject* label =
            engine::DefaultControls::CreateText(&root, "Label", KLocalization::Get("rune_race_popup_tap_to_claim"), 22);
        label->GetComponent<engine::RectTransform>()->Stretch();
        label->GetComponent<engine::Text>()->SetColor(engine::Color::FromRGBA8(70, 40, 20));
        label->GetComponent<engine::Text>()->SetRaycastTarget(false);
        auto* animator = root.AddComponent<engine::Animator>();
        animator->LoadController(AnimatorName);
        animator->keepAnimatorStateOnDisable = true;
    });
}
