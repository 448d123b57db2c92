/*
 * Runs moves and scalings as coroutines that take one eased step per frame until the duration has
 * passed. Both public methods only start a routine and return at once.
 */
#include "shell/ui/TransformToTarget.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace {

engine::Vector3 EaseEach(engine::Vector3 a, engine::Vector3 b, float t) {
    return {TransformToTarget::Ease(a.x, b.x, t), TransformToTarget::Ease(a.y, b.y, t),
            TransformToTarget::Ease(a.z, b.z, t)};
}

}  // namespace

// Cubic ease-out from a at t = 0 to b at t = 1, fast first and slow at the end. From 0 to 10 at t
// = 0.5, u is -0.5, its cube -0.125, and the result 10 * 0.875 = 8.75.
float TransformToTarget::Ease(float a, float b, float t) {
    const float u = t - 1;
    return a + (b - a) * (u * u * u + 1);
}

void TransformToTarget::MoveToTarget(engine::Transform& target, float speed) {
    // The routine outlives this call, so it gets a handle it can test on every frame, not the
    // reference.
    StartCoroutine(Move(target.gameObject().handle(), speed));
}

void TransformToTarget::ScaleToTarget(float scale, float speed, bool inOrOut) {
    StartCoroutine(Scale(scale, speed, inOrOut));
}

engine::Routine TransformToTarget::Move(engine::Handle<engine::GameObject> target, float duration) {
    float elapsed = 0;
    // A duration of zero or less never enters the loop, so nothing is divided by zero and the
    // object stays where it is.
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        // The last frame usually overshoots the duration; the clamp makes that step use exactly t
        // = 1.
        const float t = std::min(elapsed / duration, 1.f);
        // A target that went away leaves the object where it got to.
        engine::GameObject* goal = target.get();
        if (!goal) co_return;
        transform().SetPosition(EaseEach(transform().position(), goal->transform().position(), t));
        co_await engine::NextFrame();
    }
}

engine::Routine TransformToTarget::Scale(float scale, float duration, bool inOrOut) {
    float elapsed = 0;
    const engine::Vector3 to{scale, scale, scale};
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        const float t = std::min(elapsed / duration, 1.f);
        // Growing from zero follows the plain curve. Starting from the current scale closes in
        // faster, as each step covers a share of what is left.
        const engine::Vector3 from = inOrOut ? engine::Vector3{0, 0, 0} : transform().localScale();
        transform().SetLocalScale(EaseEach(from, to, t));
        co_await engine::NextFrame();
    }
}
