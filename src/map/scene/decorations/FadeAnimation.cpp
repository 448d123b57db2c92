/*
 * Pulses a canvas group's opacity: enabling sets the start value and direction, then each physics
 * step moves the alpha and reverses at a limit.
 */
#include "map/scene/decorations/FadeAnimation.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"

void FadeAnimation::OnEnable() {
    if (minAlpha > maxAlpha) minAlpha = maxAlpha;
    if (random) startOpacity = engine::Random::FromText(gameObject().Path()).Value();
    auto* g = gameObject().GetOrAddComponent<engine::CanvasGroup>();
    g->SetBlocksRaycasts(false);
    g->SetInteractable(false);
    g->SetAlpha(startOpacity);
    group_ = g->handle<engine::CanvasGroup>();
    down_ = true;
    pulsing_ = true;
}

void FadeAnimation::FixedUpdate() {
    engine::CanvasGroup* g = group_.get();
    if (!pulsing_ || !g) return;
    // With the defaults and a 0.02 s physics step this is 1 * 0.02 * 2 * 1 = 0.04, so a sweep
    // takes 25 steps.
    const float step = frequency * engine::Time::fixedDeltaTime() * 2 * (maxAlpha - minAlpha);
    g->SetAlpha(g->alpha() + (down_ ? -step : step));
    if (g->alpha() >= maxAlpha)
        down_ = true;
    else if (g->alpha() <= minAlpha)
        down_ = false;
}
