/*
 * Keeps the drawn number and the animator's "condition" parameter in step: it is pushed once at
 * start and again after each draw that an animation event sets off.
 */
#include "shell/ui/KAnimationPlayRandomClip.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/anim/AnimationEvents.h"

void KAnimationPlayRandomClip::Awake() {
    engine::AnimationEvents::Register(*this, "RandomizeCondition", [this] { RandomizeCondition(); });
}

void KAnimationPlayRandomClip::Start() {
    // An animator on the same object takes precedence over one set in the field.
    if (auto* own = gameObject().GetComponent<engine::Animator>()) animator = own->handle<engine::Animator>();
    if (auto* a = animator.get()) a->SetInteger("condition", condition);
}

void KAnimationPlayRandomClip::RandomizeCondition() {
    condition = engine::Random::Global().Range(0, numberOfConditions);
    if (auto* a = animator.get()) a->SetInteger("condition", condition);
}
