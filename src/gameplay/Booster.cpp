/*
 * Shows the state of a booster button by switching child objects on and off, and forwards clicks
 * to the actions it is given. BindParts comes first: until it has filled the handles, the setters
 * quietly do nothing and an action passed in is dropped. The lock state and the cancel mark both
 * switch indicatorRoot, so the later call decides whether it shows.
 */
#include "gameplay/Booster.h"

#include "gameplay/HUDParts.h"

namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

void Booster::BindParts() {
    engine::GameObject& root = gameObject();
    if (auto* button = root.GetComponent<engine::Button>()) boosterButton = button->handle<engine::Button>();
    cancelButton = HUDParts::Find<engine::Button>(root, "Cancel");
    boosterLock = HUDParts::Object(root, "Lock");
    indicatorRoot = HUDParts::Object(root, "Indicators");
    boosterAmount = HUDParts::Object(root, "Indicators/Amount");
    boosterAmountText = HUDParts::Find<engine::Text>(root, "Indicators/Amount/Text");
    boosterAdd = HUDParts::Object(root, "Indicators/Add");
    boosterInfinity = HUDParts::Object(root, "Indicators/Free");
    if (auto* anim = root.GetComponent<engine::Animator>()) animator = anim->handle<engine::Animator>();
    boosterGlowParticle = HUDParts::Object(root, "Glow");
    boosterGlowParticleBlast = HUDParts::Object(root, "GlowBlast");
    // The same object that carries cancelButton, so hiding the image takes the button away with
    // it.
    cancelImage = HUDParts::Object(root, "Cancel");
}

void Booster::OnEnable() {
    Show(cancelImage, false);
}

void Booster::SetBoosterAmount(const std::string& text) {
    if (boosterAmountText) boosterAmountText->SetText(text);
}

void Booster::SetBoosterLockState(bool isUnlocked) {
    Show(boosterLock, !isUnlocked);
    Show(indicatorRoot, isUnlocked);
}

// One call sets all three marks, so an earlier mark cannot stay on beside the new one.
void Booster::ShowMarks(bool count, bool add, bool free) {
    Show(boosterAmount, count);
    Show(boosterAdd, add);
    Show(boosterInfinity, free);
}

void Booster::SetBoosterCounterIndicator() {
    ShowMarks(true, false, false);
}

void Booster::SetBoosterAddIndicator() {
    ShowMarks(false, true, false);
}

void Booster::SetBoosterFreeIndicator() {
    ShowMarks(false, false, true);
}

void Booster::SetBoosterCancelIndicator(bool on) {
    Show(cancelImage, on);
    Show(indicatorRoot, !on);
}

void Booster::SetBoosterAction(int32_t index, std::function<void(int32_t)> action) {
    if (!boosterButton) return;
    HUDParts::SetClick(boosterButton->onClick, [index, action = std::move(action)] { action(index); });
}

void Booster::SetCancelAction(std::function<void()> action) {
    if (!cancelButton) return;
    // The listener holds a handle instead of this, so a click after the view is gone skips the
    // view and still runs the action.
    engine::Handle<Booster> self = handle<Booster>();
    HUDParts::SetClick(cancelButton->onClick, [self, action = std::move(action)] {
        // Cleared before the action runs, so an indicator that the action sets is kept.
        if (Booster* view = self.get()) view->SetBoosterCancelIndicator(false);
        action();
    });
}

void Booster::SetBtnInteractable(bool on) {
    if (boosterButton) boosterButton->SetInteractable(on);
}

void Booster::SetPulse(bool on) {
    if (animator) animator->SetBool("isPulsing", on);
    Show(boosterGlowParticle, on);
    Show(boosterGlowParticleBlast, on);
}

void Booster::PlayPulseAnimation() {
    SetPulse(true);
}

void Booster::StopPulseAnimation() {
    SetPulse(false);
}
