/*
 * StartMoveToTarget starts a coroutine that waits, then pulls the object towards the target's
 * current position frame by frame, so a moving target is followed. On arrival it calls
 * CreateEffect, and on either way out of the loop it destroys its own object.
 */
#include "shell/ui/MoveObjectToPoint.h"

#include <algorithm>
#include <cmath>

#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/render/ParticleSystem.h"

void MoveObjectToPoint::StartMoveToTarget() {
    StartCoroutine(Fly());
}

engine::Routine MoveObjectToPoint::Fly() {
    co_await engine::WaitForSeconds(secondsToWait);
    float elapsed = 0;
    const float duration = speedOfMove;
    for (;;) {
        engine::GameObject* goal = target.get();
        // A target that went away ends the flight where it is, without an effect.
        if (!goal) break;
        float p = std::min(elapsed / duration, 1.f);
        // Cubic ease-out: halfway through the time, p = 0.5 gives e = 1 - 0.125 = 0.875.
        float e = 1 + (p - 1) * (p - 1) * (p - 1);
        engine::Vector3 current = transform().position();
        engine::Vector3 to = goal->transform().position();
        // e is applied to the gap that is left, not to the whole path, so steps compound: two
        // frames at e = 0.5 leave a quarter of the gap. The scale below shrinks the same way, down
        // to its floor of 0.013.
        transform().SetPosition(current + (to - current) * e);
        float s = std::clamp(transform().localScale().x * (1 - e), 0.013f, 1.1f);
        transform().SetLocalScale({s, s, s});
        engine::Vector2 gap = (to - transform().position()).xy();
        // Tested before this frame's time is added, so a flight that runs out of time has already
        // had its step with e = 1 and sits on the target.
        bool done = elapsed >= duration || gap.Magnitude() < 0.2f;
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
        if (done) {
            CreateEffect();
            break;
        }
    }
    engine::GameObject::Destroy(&gameObject());
}

void MoveObjectToPoint::CreateEffect() {
    engine::GameObject* goal = target.get();
    if (endEffectTemplate.empty() || !goal) return;
    engine::GameObject* effect = engine::Templates::Instantiate(endEffectTemplate);
    if (!effect) return;
    effect->transform().SetPosition(goal->transform().position());
    effect->transform().SetRotation(0);
    effect->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    if (auto* particles = effect->GetComponentInChildren<engine::ParticleSystem>()) particles->Play();
}
