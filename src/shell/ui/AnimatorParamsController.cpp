/*
 * Sets the listed booleans once; a key listed twice ends with its later value, and without an
 * animator nothing happens.
 */
#include "shell/ui/AnimatorParamsController.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"

void AnimatorParamsController::Awake() {
    auto* animator = gameObject().GetComponent<engine::Animator>();
    if (!animator) return;
    for (const TextBoolPair& pair : texts) animator->SetBool(pair.Key, pair.Value);
}
