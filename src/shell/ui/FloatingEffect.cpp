/*
 * Drifts an element by damping it towards a random point and choosing another once it is close.
 * Start records the home position that PickDestination measures from, and curVelocity carries the
 * motion from frame to frame.
 */
#include "shell/ui/FloatingEffect.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SmoothDamp.h"
#include "engine/Time.h"

void FloatingEffect::Start() {
    if (auto* own = gameObject().GetComponent<engine::RectTransform>()) rectTransform = own->handle<engine::RectTransform>();
    engine::RectTransform* rect = rectTransform.get();
    if (!rect) return;
    startPosition = rect->anchoredPosition();
    PickDestination();
}

void FloatingEffect::Update() {
    engine::RectTransform* rect = rectTransform.get();
    if (!rect) return;
    engine::Vector2 position = rect->anchoredPosition();
    // The velocity is kept when the target changes, so the path bends instead of stopping.
    if (engine::Vector2::Distance(position, newPosition) < reachedDestinationThreshold) PickDestination();
    rect->SetAnchoredPosition(
        engine::SmoothDamp(position, newPosition, curVelocity, smoothness, maxSpeed, engine::Time::deltaTime()));
}

void FloatingEffect::PickDestination() {
    auto& random = engine::Random::Global();
    float x = random.Range(-moveAmount, moveAmount);
    float y = random.Range(-moveAmount, moveAmount);
    // Measured from the start, not the present place, so targets never wander off: with 50, a
    // start x of 100 gives 50 to 150.
    newPosition = startPosition + engine::Vector2{x, y};
}
