#include "map/scene/KotusCharacter.h"

#include "engine/GameObject.h"
#include "engine/anim/AnimationEvents.h"
#include "shell/popups/KSingletonePopupController.h"

void KotusCharacter::Awake() {
    engine::AnimationEvents::Register(*this, "VaduLerpFinished", [this] { VaduLerpFinished(); });
}

void KotusCharacter::VaduLerpFinished() {
    engine::GameObject::Destroy(&gameObject());
    if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
}
