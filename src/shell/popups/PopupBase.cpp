/*
 * Gives popups their common life cycle: Awake registers the animation events, enabling plays the
 * opening animation, and OnShow connects the close button to Close. Derived popups replace single
 * steps through the virtual methods.
 */
#include "shell/popups/PopupBase.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/render/Camera.h"
#include "foundation/KSingletoneAudioController.h"

void PopupBase::Awake() { RegisterAnimationEvents(); }

void PopupBase::RegisterAnimationEvents() {
    // Hide is virtual, so the event reaches a derived popup's own version.
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
    engine::AnimationEvents::Register(*this, "OnEndAnimation", std::function<void()>([this] { OnEndAnimation(); }));
}

engine::Animator* PopupBase::BaseAnimator() {
    // Looked up on first use and kept; an animator set beforehand is left alone.
    if (!popupBaseAnimator)
        if (auto* animator = gameObject().GetComponent<engine::Animator>())
            popupBaseAnimator = animator->handle<engine::Animator>();
    return popupBaseAnimator.get();
}

void PopupBase::OnShow(const Parameters&) {
    engine::Button* close = closeButton.get();
    if (!close) return;
    // OnShow can run again on the same popup, and a second listener would make one click close it
    // twice.
    close->onClick.RemoveAllListeners();
    close->onClick.AddListener([self = handle<PopupBase>()] {
        if (PopupBase* popup = self.get()) popup->Close();
    });
}

void PopupBase::Hide() {
    if (auto* manager = KSingletonePopupController::Instance()) manager->ClosePopupByType(popupType());
}

void PopupBase::OnEnable() { Open(); }

void PopupBase::OnDisable() { isClosing = false; }

void PopupBase::Open() {
    if (engine::Animator* animator = BaseAnimator()) animator->Play("PopupDefault_in", -1, 0);
}

void PopupBase::Close() {
    PlayClosePopupSound();
    if (engine::Animator* animator = BaseAnimator()) animator->Play("PopupDefault_out", -1, 0);
}

void PopupBase::PlayClosePopupSound() { PlaySound("PopupClose"); }

void PopupBase::PlaySound(const std::string& clip) {
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound(clip, 1, 1);
}

float PopupBase::CalculateAspect() {
    if (engine::Camera* camera = engine::Camera::main()) return camera->aspect();
    // Without a main camera the screen decides: 1080 by 1920 gives 0.5625, and a height of zero
    // gives 1.
    const float h = static_cast<float>(engine::Screen::height());
    return h > 0 ? static_cast<float>(engine::Screen::width()) / h : 1.f;
}
