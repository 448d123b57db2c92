/*
 * Drives a chest's animator and sounds through two independent coroutines, each with its own
 * handle. Open, Show, Close and Hide choose a state and, except for Show, a sound. A new request
 * replaces the pending one of its kind, so the latest call wins.
 */
#include "shell/popups/ChestBase.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KSingletoneAudioController.h"

void ChestBase::PlayAnimation(const std::string& stateName, float delay) {
    // Without this, a delayed Show could still play its state over a later Open.
    StopCoroutine(animation_);
    nextAnimation = stateName;
    animation_ = StartCoroutine(Animate(stateName, delay));
}

// The strings are taken by value so that the coroutine owns them during the wait, when the
// caller's may be gone.
engine::Routine ChestBase::Animate(std::string state, float delay) {
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    if (!state.empty())
        if (auto* a = animator.get()) a->Play(state);
}

void ChestBase::PlaySound(const std::string& clipName, float volume, float pitch, float delay) {
    StopCoroutine(sound_);
    // Since 0 selects the default, silence cannot be requested through the volume.
    if (volume == 0) volume = defaultVolume;
    if (pitch == 0) pitch = defaultPitch;
    sound_ = StartCoroutine(Sound(clipName, volume, pitch, delay));
}

engine::Routine ChestBase::Sound(std::string clip, float volume, float pitch, float delay) {
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound(clip, volume, pitch);
}

void ChestBase::Open() {
    PlayAnimation("TreasureChestOpen", 0);
    PlaySound("TreasureChestOpen", 0, 0, 0);
}

void ChestBase::Show(float showDelay) {
    PlayAnimation("TreasureChestIn", showDelay);
}

void ChestBase::Close() {
    PlayAnimation("TreasureChestClose", 0);
    PlaySound("TreasureChestClose", 0, 0, 0);
}

void ChestBase::Hide(bool destroy) {
    PlayAnimation("TreasureChestOut", 0);
    PlaySound("TreasureChestOut", 0, 0, 0);
    // The half second leaves time for the closing state and sound. With destroy false the object
    // stays and can be shown again.
    if (destroy) StartCoroutine(DestroyLater(0.5f));
}

engine::Routine ChestBase::DestroyLater(float delay) {
    co_await engine::WaitForSeconds(delay);
    Deactivate();
}

void ChestBase::Deactivate() {
    // Destroys the whole game object, not just this component.
    engine::GameObject::Destroy(&gameObject());
}

void ChestBase::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        using engine::Color;
        // The root is inactive while it is assembled and is switched on once the animator handle
        // is set.
        root.SetActive(false);
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({120, 90});
        engine::GameObject* box =
            engine::DefaultControls::CreateImage(&root, "Box", {120, 60}, Color{0.55f, 0.33f, 0.15f, 1});
        box->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -15});
        engine::GameObject* lid =
            engine::DefaultControls::CreateImage(&root, "Lid", {128, 26}, Color{0.85f, 0.62f, 0.2f, 1});
        lid->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 26});
        auto* animator = root.AddComponent<engine::Animator>();
        animator->LoadController("TreasureChest");
        root.AddComponent<ChestBase>()->animator = animator->handle<engine::Animator>();
        root.SetActive(true);
    });
}
