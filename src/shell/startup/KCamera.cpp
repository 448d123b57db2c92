/*
 * Turns the object's local rotation from degrees into a direction and steps its position along it;
 * at rotation 90 the step runs along y instead of x.
 */
#include "shell/startup/KCamera.h"

#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Time.h"

void KCamera::ChangeCameraView(bool state) {
    engine::Transform& t = gameObject().transform();
    const float distance = kSpeed * engine::Time::deltaTime() * (state ? -1.0f : 1.0f);
    const float radians = t.localRotation() * std::numbers::pi_v<float> / 180.0f;
    engine::Vector3 p = t.localPosition();
    p.x += std::cos(radians) * distance;
    p.y += std::sin(radians) * distance;
    t.SetLocalPosition(p);
}
