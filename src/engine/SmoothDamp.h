#pragma once

#include <algorithm>

#include "engine/Math.h"

namespace engine {

// Moves `current` toward `target` like a critically damped spring that reaches it in about
// `smoothTime` seconds, never faster than `maxSpeed` units a second. `velocity` carries the
// spring's speed from one call to the next; the step never overshoots the target.
inline Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                          float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    // A Padé approximation of e^-x, accurate for the small steps of a frame.
    float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector2 change = current - target;
    float maxChange = maxSpeed * smoothTime;
    if (float length = change.Magnitude(); length > maxChange && length > 0) change = change * (maxChange / length);
    Vector2 goal = current - change;
    Vector2 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector2 output = goal + (change + temp) * decay;
    // Past the target: stop on it.
    if (Vector2::Dot(target - current, output - target) > 0) {
        output = target;
        velocity = {};
    }
    return output;
}

}  // namespace engine
