#include "gameplay/Booster.h"

#include "foundation/Extensions.h"

namespace {

// Replaces a button's click listeners.
void SetClick(engine::UIEvent<>& event, std::function<void()> action) {
    Extensions::SetListener(event, std::move(action));
}

template <class T>
engine::Handle<T> PartOf(engine::GameObject& root, std::string_view path) {
    engine::GameObject* part = root.FindChild(path);
    T* component = part ? part->GetComponent<T>() : nullptr;
    return component ? component->template handle<T>() : engine::Handle<T>();
}

engine::Handle<engine::GameObject> ObjectOf(engine::GameObject& root, std::string_view path) {
    engine::GameObject* part = root.FindChild(path);
    return part ? part->handle() : engine::Handle<engine::GameObject>();
}

void Show(const engine::Handle<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

void Booster::BindParts() {
    engine::GameObject& root = gameObject();
    if (auto* button = root.GetComponent<engine::Button>()) boosterButton = button->handle<engine::Button>();
    cancelButton = PartOf<engine::Button>(root, "Cancel");
    boosterLock = ObjectOf(root, "Lock");
    indicatorRoot = ObjectOf(root, "Indicators");
    boosterAmount = ObjectOf(root, "Indicators/Amount");
    boosterAmountText = PartOf<engine::Text>(root, "Indicators/Amount/Text");
    boosterAdd = ObjectOf(root, "Indicators/Add");
    boosterInfinity = ObjectOf(root, "Indicators/Free");
    if (auto* anim = root.GetComponent<engine::Animator>()) animator = anim->handle<engine::Animator>();
    boosterGlowParticle = ObjectOf(root, "Glow");
    boosterGlowParticleBlast = ObjectOf(root, "GlowBlast");
    cancelImage = ObjectOf(root, "Cancel");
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
    SetClick(boosterButton->onClick, [index, action = std::move(action)] { action(index); });
}

void Booster::SetCancelAction(std::function<void()> action) {
    if (!cancelButton) return;
    engine::Handle<Booster> self = handle<Booster>();
    SetClick(cancelButton->onClick, [self, action = std::move(action)] {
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
