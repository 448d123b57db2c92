/*
 * Moves one object to a target in a coroutine, one step a frame. OnEnable fills in the camera and
 * the flying object, ItemLerp starts Lerp, and Lerp uses ReadEnd for the target and Ease for the
 * share of the way. The flight's start, end and clock are fields, so one flight at a time is the
 * rule.
 */
#include "gameplay/KItemLerper.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "shell/KDebug.h"

namespace {
constexpr float kPi = 3.14159265f;
// Ease-in and ease-out reach the whole way at about 91 % of the flight.
constexpr float kEaseSpan = 0.55f;
}  // namespace

void KItemLerper::OnEnable() {
    if (auto* camera = engine::Camera::main()) mainCamera = camera->handle<engine::Camera>();
    if (!startPosition) startPosition = gameObject().handle();
    if (test) ItemLerp();
}

void KItemLerper::ItemLerp() {
    StartCoroutine(Lerp());
}

float KItemLerper::Ease(LerpStyle style, float t) {
    switch (style) {
        case LerpStyle::EaseIn:
            return 1 - std::cos(t * kPi * kEaseSpan);
        case LerpStyle::EaseOut:
            // The sine peaks at t = 0.91 and falls to about 0.988 at t = 1.
            return std::sin(t * kPi * kEaseSpan);
        case LerpStyle::SmoothEase:
            return t * t * (3 - 2 * t);
        case LerpStyle::SmootherEase:
            return t * t * t * (t * (6 * t - 15) + 10);
        case LerpStyle::Linear:
            break;
    }
    return t;
}

bool KItemLerper::ReadEnd() {
    engine::GameObject* target = endPosition.get();
    // A missing target leaves the previous end untouched.
    if (!target) return false;
    const engine::Vector3 at = target->transform().position();
    engine::Camera* camera = mainCamera.get();
    switch (transformOption) {
        case TransformOption::EndIsInScreenSpace:
            end = camera ? camera->ScreenToWorldPoint(at) : at;
            break;
        case TransformOption::StartIsInScreenSpace:
            end = camera ? camera->WorldToScreenPoint(at) : at;
            break;
        case TransformOption::BothAreInSameSpace:
            end = at;
            break;
    }
    return true;
}

engine::Routine KItemLerper::Lerp() {
    engine::GameObject* flying = startPosition.get();
    if (!flying || !ReadEnd()) {
        KDebug::LogWarning("KItemLerper on " + gameObject().name() + " has nothing to fly or no target");
        co_return;
    }
    // The start is taken before the delay, so moving the object while it waits does not change the
    // path.
    start = flying->transform().position();
    elapsedTime = 0;
    lerping = true;
    if (delay) co_await engine::WaitForSeconds(delayAmmount);

    // With _time at 0 the loop never runs: nothing is divided by zero, and OnLerpEnd follows
    // without a move.
    while (elapsedTime < _time) {
        flying = startPosition.get();
        // Losing the flying object ends the flight early, and OnLerpEnd is still raised.
        if (!flying) break;
        // A target that went away leaves the last place it was read at.
        if (endIsMoving) ReadEnd();
        const float b = std::clamp(Ease(lerpStyle, elapsedTime / _time), 0.0f, 1.0f);
        flying->transform().SetPosition(
            {start.x + (end.x - start.x) * b, start.y + (end.y - start.y) * b, start.z});
        if (lerpScale) flying->transform().SetLocalScale(startScale + (endScale - startScale) * b);
        elapsedTime += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    lerping = false;
    OnLerpEnd.Invoke();
}
