/*
 * OnDrag turns pointer movement into `heating`, which Update adds to the heat; with no heating the
 * heat falls off if UseHeatFalloff is set. OnEndDrag stops the heating and starts a coroutine that
 * fades the animator's layer.
 */
#include "shell/ui/Rubbable.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/Time.h"

void Rubbable::Start() {
    heat_ = 0;
}

void Rubbable::Update() {
    if (heating > 0) {
        heat_ += heating;
    } else if (UseHeatFalloff) {
        heat_ -= HeatFalloff;
    }
    // Heat stops at zero: 4 less a falloff of 10 gives 0, not -6.
    heat_ = std::max(0.f, heat_);
}

void Rubbable::OnDrag(engine::PointerEventData&) {
    float x = engine::Input::GetAxis("Mouse X");
    float y = engine::Input::GetAxis("Mouse Y");
    // Length of the movement in any direction: axes of 3 and 4 give 5.
    heating = std::sqrt(x * x + y * y);
    if (auto* animator = lioraAnimator.get()) animator->SetLayerWeight(1, heating);
}

void Rubbable::OnEndDrag(engine::PointerEventData&) {
    heating = 0;
    StartCoroutine(FadeAfterRelease());
}

engine::Routine Rubbable::FadeAfterRelease() {
    auto* animator = lioraAnimator.get();
    float weight = animator ? animator->GetLayerWeight(1) : 0.f;
    float elapsed = 0;
    for (;;) {
        float p = std::min(elapsed / releaseFadeSeconds, 1.f);
        float e = 1 + (p - 1) * (p - 1) * (p - 1);
        // Scales the weight held at release: 0.8 is down to 0.8 * 0.125 = 0.1 at half time.
        if (auto* a = lioraAnimator.get()) a->SetLayerWeight(1, weight * (1 - e));
        heating = 0;
        if (p >= 1) co_return;
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
}
