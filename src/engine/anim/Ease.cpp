/*
 * Turns a fraction of time into an eased fraction of change. The helpers hold the accelerating In
 * shape of the curve families, and Evaluate derives the rest from it: Out is the In shape turned
 * around, and InOut joins a half-size copy of both. Bounce is the exception that starts from its
 * Out shape, and Back is written out in place because it needs the overshoot. Nothing here keeps
 * state.
 */
#include "engine/anim/Ease.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;

// Four parabolas, one per hop. n is d squared, so the first reaches 1 exactly at t = 1/d; the
// added constants are the low points of the later hops. At t = 0.5 the second applies: 7.5625 *
// (0.5 - 0.5455)^2 + 0.75, about 0.766.
float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InOut(float t, float (*in)(float)) { return t < 0.5f ? in(t * 2) * 0.5f : 1 - in((1 - t) * 2) * 0.5f; }
float Pow2(float t) { return t * t; }
float Pow3(float t) { return t * t * t; }
float Pow4(float t) { return t * t * t * t; }
float Pow5(float t) { return t * t * t * t * t; }
float Sine(float t) { return 1 - std::cos(t * kPi / 2); }
float Expo(float t) { return t <= 0 ? 0 : std::pow(2.f, 10 * (t - 1)); }
float Circ(float t) { return 1 - std::sqrt(std::max(0.f, 1 - t * t)); }
// The 1.075 shift puts the sine at -1 when t is 1, so the growing swing meets the end value
// without a jump.
float Elastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    return -std::pow(2.f, 10 * (t - 1)) * std::sin((t - 1.075f) * (2 * kPi) / 0.3f);
}
float Bounce(float t) { return 1 - OutBounce(1 - t); }
}  // namespace

float Easing::Evaluate(Ease ease, float t, float s) {
    // Both ends are exact for every curve, and t outside 0..1 is held there, not extrapolated.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    auto out = [t](float (*in)(float)) { return 1 - in(1 - t); };
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return Sine(t);
        case Ease::OutSine: return out(Sine);
        case Ease::InOutSine: return InOut(t, Sine);
        case Ease::InQuad: return Pow2(t);
        case Ease::OutQuad: return out(Pow2);
        case Ease::InOutQuad: return InOut(t, Pow2);
        case Ease::InCubic: return Pow3(t);
        case Ease::OutCubic: return out(Pow3);
        case Ease::InOutCubic: return InOut(t, Pow3);
        case Ease::InQuart: return Pow4(t);
        case Ease::OutQuart: return out(Pow4);
        case Ease::InOutQuart: return InOut(t, Pow4);
        case Ease::InQuint: return Pow5(t);
        case Ease::OutQuint: return out(Pow5);
        case Ease::InOutQuint: return InOut(t, Pow5);
        case Ease::InExpo: return Expo(t);
        case Ease::OutExpo: return out(Expo);
        case Ease::InOutExpo: return InOut(t, Expo);
        case Ease::InCirc: return Circ(t);
        case Ease::OutCirc: return out(Circ);
        case Ease::InOutCirc: return InOut(t, Circ);
        case Ease::InBack: return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        // Both halves give 0.5 at t = 0.5 whatever the overshoot, so they join without a step.
        case Ease::InOutBack: {
            float s2 = s * 1.525f;
            float u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((s2 + 1) * u - s2));
            u -= 2;
            return 0.5f * (u * u * ((s2 + 1) * u + s2) + 2);
        }
        case Ease::InElastic: return Elastic(t);
        case Ease::OutElastic: return out(Elastic);
        case Ease::InOutElastic: return InOut(t, Elastic);
        case Ease::InBounce: return Bounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(t, Bounce);
    }
    return t;
}

}  // namespace engine
