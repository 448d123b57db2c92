/*
 * Holds an animator disabled from Start until a delay has passed, then sets its speed and enables
 * it.
 */
#include "map/scene/decorations/RandomizeAnimationStart.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"

void RandomizeAnimationStart::Start() {
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetEnabled(false);
    // The draw replaces any configured offset and is seeded by the object's path.
    if (random) offset = engine::Random::FromText(gameObject().Path()).Value();
    // A zero or negative offset starts the animation within this call, without a coroutine.
    if (offset <= 0)
        StartAnimation();
    else
        StartCoroutine(AfterDelay());
}

engine::Routine RandomizeAnimationStart::AfterDelay() {
    co_await engine::WaitForSeconds(offset);
    StartAnimation();
}

void RandomizeAnimationStart::StartAnimation() {
    auto* animator = gameObject().GetComponent<engine::Animator>();
    if (!animator) return;
    animator->SetSpeed(speed);
    animator->SetEnabled(true);
}
