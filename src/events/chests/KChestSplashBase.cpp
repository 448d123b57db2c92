/*
 * Shows a chest's goal and remaining time, then leaves on the continue button. OnShow asks
 * ReadChest for the record and either fills the text and starts Countdown or, with no record,
 * closes. The subclass supplies the record, the task's text key and the chest's entry animation;
 * BuildLook fills the handles that OnShow and Countdown read.
 */
#include "events/chests/KChestSplashBase.h"

#include "engine/GameObject.h"
#include "events/chests/ChestPopupArt.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"

void KChestSplashBase::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    if (auto* button = continueButton.get()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self = handle<KChestSplashBase>()] {
            if (KChestSplashBase* popup = self.get()) popup->OnContinue();
        });
    }
    if (const std::optional<Shown> chest = ReadChest()) {
        if (auto* text = taskText.get())
            text->SetText(ChestPopupArt::ReplaceTwenty(
                KLocalization::Get(TaskKey()),
                "<color=#F7CF10>" + std::to_string(chest->goal) + "<color=white>"));
        if (chest->isUserJourney) {
            if (auto* root = timerRoot.get()) root->SetActive(false);
        } else {
            StartCoroutine(Countdown(chest->endTime));
        }
        if (engine::Animator* animator = BaseAnimator()) animator->Play("StarChestSplash_in", -1, 0);
    } else {
        Close();
    }
    if (engine::Animator* chestAnimator = ChestAnimator()) chestAnimator->Play(ChestEntryState(), -1, 0);
}

engine::Animator* KChestSplashBase::ChestAnimator() {
    engine::GameObject* root = chestRoot.get();
    // Looks only at the first child and only at its own components, so the animated chest has to
    // be the first thing under chestRoot.
    if (!root || root->children().empty()) return nullptr;
    return root->children().front()->GetComponent<engine::Animator>();
}

void KChestSplashBase::OnContinue() {
    if (engine::Animator* animator = BaseAnimator()) animator->Play("StarChestSplash_out", -1, 0);
}

// The loop has no end of its own: past the end time it keeps showing zero. The time left is taken
// from the clock on each pass, so the waits add no drift; 12.7 seconds left is shown as 12.
engine::Routine KChestSplashBase::Countdown(engine::DateTime end) {
    for (;;) {
        const double left = (end - TimeProvider::Current().Now()).TotalSeconds();
        if (auto* text = timerText.get())
            text->SetText(
                TimeConverter::FormatTime10(left > 0 ? static_cast<int32_t>(left) : 0,
                                            TimeConverter::ShortDateFormats::ShowSecondsOnlyWhenMinutes));
        co_await engine::WaitForSeconds(0.5f);
    }
}

void KChestSplashBase::BuildLook(engine::GameObject& root, KChestSplashBase& popup, const std::string& title,
                                 engine::Color chest) {
    ChestPopupArt::Look look;
    look.title = title;
    look.lines = {""};
    look.buttonLabel = KLocalization::Get("continue");
    look.timer = true;
    look.chest = chest;
    const ChestPopupArt::Parts parts = ChestPopupArt::Build(root, look);
    popup.taskText = parts.lines[0];
    popup.timerText = parts.lines[1];
    popup.timerRoot = parts.timerRoot;
    popup.chestRoot = parts.chestRoot;
    popup.continueButton = parts.button;
}
