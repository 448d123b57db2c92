#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/anim/Ease.h"
#include "engine/anim/TweenCore.h"
#include "engine/Routine.h"

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class RectTransform;
class SpriteRenderer;
class Transform;

// A value animated over time. Make one with a factory (Move, Scale, Fade, To...), then chain
// settings; it starts by itself on the next frame step and is removed when it ends.
//
//   Tween::Move(transform, {0, 2, 0}, 0.4f).SetEase(Ease::OutBack).OnComplete([this] { Close(); });
//
// A tween on an object's transform or component is killed silently when the object is
// destroyed. Tweens advance by the scaled frame time, or the real one with SetUpdate(true)
// (popups keep animating while the game is paused at time scale 0). The default ease is
// OutQuad. A handle stays valid after the tween ended; it then does nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    // Any value with a getter and a setter: float, Vector2, Vector3 or Color.
    template <class T>
    static Tween To(std::function<T()> getter, std::function<void(T)> setter, T to, float duration);
    // A plain number from `from` to `to`, handed to `onValue` every frame.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
    // Calls `fn` once after `delay` seconds.
    static Tween DelayedCall(float delay, std::function<void()> fn, bool unscaledTime = false);

    static Tween Move(Transform& t, Vector3 to, float duration);
    static Tween MoveX(Transform& t, float to, float duration);
    static Tween MoveY(Transform& t, float to, float duration);
    static Tween LocalMove(Transform& t, Vector3 to, float duration);
    static Tween Scale(Transform& t, Vector3 to, float duration);
    static Tween Scale(Transform& t, float to, float duration);
    static Tween Rotate(Transform& t, float degrees, float duration);
    static Tween LocalRotate(Transform& t, float degrees, float duration);
    // Shakes the scale by `punch` and settles back, `vibrato` swings a second. `elasticity`
    // (0 to 1) is how far each swing goes past the start the other way: 0 never below it.
    static Tween PunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween AnchorPos(RectTransform& r, Vector2 to, float duration);
    static Tween SizeDelta(RectTransform& r, Vector2 to, float duration);
    static Tween ColorTo(Graphic& g, Color to, float duration);
    static Tween Fade(Graphic& g, float alpha, float duration);
    static Tween Fade(CanvasGroup& g, float alpha, float duration);
    static Tween ColorTo(SpriteRenderer& s, Color to, float duration);
    static Tween Fade(SpriteRenderer& s, float alpha, float duration);
    static Tween FillAmount(Image& image, float to, float duration);

    // Kills every tween on `target` (a transform, a component, or an id given to SetTarget);
    // with `complete` they jump to their end first. Returns how many.
    static int Kill(const void* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const void* target);
    static int ActiveCount();

    Tween& SetEase(Ease ease, float overshoot = 1.70158f);
    Tween& SetEase(std::function<float(float)> curve);
    Tween& SetDelay(float seconds);
    // `loops` -1 repeats forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetAutoKill(bool autoKill);
    Tween& SetTarget(const void* id);
    // The tween's end value is added to its start value when it starts.
    Tween& SetRelative();
    // Animates from `to` (applied now) back to the current value.
    Tween& From();
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // Stops it; with `complete` it first jumps to its end (and calls OnComplete).
    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();
    // Back to its start and playing again.
    void Restart();
    // Shows the tween at `seconds` after its delay.
    void Goto(float seconds);

    bool IsActive() const { return core_ && !core_->killed; }
    bool IsPlaying() const { return IsActive() && core_->playing; }
    bool IsComplete() const { return core_ && core_->completed; }
    float Duration(bool includeLoops = true) const;
    float Elapsed() const { return core_ ? core_->elapsed : 0; }
    // For routines: co_await WaitUntil(tween.WaitForCompletion())...
    std::function<bool()> IsDone() const;

    const std::shared_ptr<TweenCore>& core() const { return core_; }

protected:
    std::shared_ptr<TweenCore> core_;
    // The value plumbing behind SetRelative and From, per value type.
    std::function<void()> relative_, from_;
};

namespace detail {
inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Color TweenLerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
inline float TweenAdd(float a, float b) { return a + b; }
inline Vector2 TweenAdd(Vector2 a, Vector2 b) { return a + b; }
inline Vector3 TweenAdd(Vector3 a, Vector3 b) { return a + b; }
inline Color TweenAdd(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline float TweenSub(float a, float b) { return a - b; }
inline Vector2 TweenSub(Vector2 a, Vector2 b) { return a - b; }
inline Vector3 TweenSub(Vector3 a, Vector3 b) { return a - b; }
inline Color TweenSub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
// Registers a new tween with the running manager.
void Register(const std::shared_ptr<TweenCore>& core);
}  // namespace detail

template <class T>
Tween Tween::To(std::function<T()> getter, std::function<void(T)> setter, T to, float duration) {
    auto core = std::make_shared<TweenCore>();
    core->duration = duration < 0 ? 0 : duration;
    struct Values {
        T from{}, to{};
        bool relative = false, from_set = false;
    };
    auto v = std::make_shared<Values>();
    v->to = to;
    core->capture = [getter, v] {
        if (v->from_set) return;
        v->from = getter();
        if (v->relative) v->to = detail::TweenAdd(v->from, v->to);
    };
    core->apply = [setter, v](float e, int loop) {
        T value = detail::TweenLerp(v->from, v->to, e);
        if (loop > 0) {
            T step = detail::TweenSub(v->to, v->from);
            for (int i = 0; i < loop; ++i) value = detail::TweenAdd(value, step);
        }
        setter(value);
    };
    detail::Register(core);
    Tween t(core);
    t.relative_ = [v] { v->relative = true; };
    t.from_ = [getter, setter, v] {
        T current = getter();
        v->from = v->relative ? detail::TweenAdd(current, v->to) : v->to;
        v->to = current;
        v->from_set = true;
        setter(v->from);
    };
    return t;
}

}  // namespace engine
