/*
 * Creates tweens for common object properties and implements the controls on a tween handle. A
 * factory wraps a getter and a setter with To, which registers the new core, and Bind then ties
 * that core to its owner. Handles share the core, so settings chained after registration still
 * reach the running tween. Setters and controls do nothing on an empty handle; finding tweens by
 * target and completing them is left to TweenManager.
 */
#include "engine/anim/Tween.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/anim/TweenManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Ties a tween to an object: it dies with it, and Kill(target) finds it.
Tween Bind(Tween t, GameObject& owner, const void* target) {
    // The factories' getters and setters hold raw pointers to the component, so this check has to
    // come before they run. The weak handle lets the tween notice that the owner is gone.
    auto weak = owner.handle();
    t.core()->alive = [weak] { return static_cast<bool>(weak); };
    t.core()->target = target;
    return t;
}

}  // namespace

namespace detail {
void Register(const std::shared_ptr<TweenCore>& core) { TweenManager::Add(core); }
}  // namespace detail

// There is no object to read a start value from, so a shared float plays that part: the getter
// reads it and the setter updates it. No owner is bound, so the callback must not outlive what it
// captures; use SetTarget to make the tween findable by Kill.
Tween Tween::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    auto current = std::make_shared<float>(from);
    return To<float>([current] { return *current; },
                     [current, onValue](float v) {
                         *current = v;
                         if (onValue) onValue(v);
                     },
                     to, duration);
}

Tween Tween::DelayedCall(float delay, std::function<void()> fn, bool unscaledTime) {
    auto core = std::make_shared<TweenCore>();
    core->delay = std::max(0.f, delay);
    core->unscaled = unscaledTime;
    core->ease = Ease::Linear;
    // The call is the completion callback itself, so chaining OnComplete on the returned handle
    // replaces fn.
    core->onComplete = std::move(fn);
    detail::Register(core);
    return Tween(core);
}

Tween Tween::Move(Transform& t, Vector3 to, float d) {
    Transform* p = &t;
    return Bind(To<Vector3>([p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, to, d), t.gameObject(), p);
}

Tween Tween::MoveX(Transform& t, float to, float d) {
    Transform* p = &t;
    return Bind(To<float>([p] { return p->position().x; },
                          [p](float v) {
                              // Reads the position afresh on each write and changes x alone, so a
                              // MoveY running at the same time keeps its effect.
                              Vector3 w = p->position();
                              p->SetPosition({v, w.y, w.z});
                          },
                          to, d),
                t.gameObject(), p);
}

Tween Tween::MoveY(Transform& t, float to, float d) {
    Transform* p = &t;
    return Bind(To<float>([p] { return p->position().y; },
                          [p](float v) {
                              Vector3 w = p->position();
                              p->SetPosition({w.x, v, w.z});
                          },
                          to, d),
                t.gameObject(), p);
}

Tween Tween::LocalMove(Transform& t, Vector3 to, float d) {
    Transform* p = &t;
    return Bind(To<Vector3>([p] { return p->localPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); }, to, d),
                t.gameObject(), p);
}

Tween Tween::Scale(Transform& t, Vector3 to, float d) {
    Transform* p = &t;
    return Bind(To<Vector3>([p] { return p->localScale(); }, [p](Vector3 v) { p->SetLocalScale(v); }, to, d),
                t.gameObject(), p);
}

Tween Tween::Scale(Transform& t, float to, float d) { return Scale(t, Vector3{to, to, to}, d); }

// The angle is interpolated as a plain number, with no choice of the shorter way round: from 350
// to 10 it turns back through 340 degrees.
Tween Tween::Rotate(Transform& t, float degrees, float d) {
    Transform* p = &t;
    return Bind(To<float>([p] { return p->rotation(); }, [p](float v) { p->SetRotation(v); }, degrees, d), t.gameObject(),
                p);
}

Tween Tween::LocalRotate(Transform& t, float degrees, float d) {
    Transform* p = &t;
    return Bind(To<float>([p] { return p->localRotation(); }, [p](float v) { p->SetLocalRotation(v); }, degrees, d),
                t.gameObject(), p);
}

Tween Tween::PunchScale(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    Transform* p = &t;
    auto base = std::make_shared<Vector3>();
    const float back = Mathf::Clamp01(elasticity);
    Tween tw = To<float>([] { return 0.f; },
                         [p, base, punch, vibrato, back](float k) {
                             // A swing that dies out: sin over `vibrato` half-turns, fading to nothing.
                             float swing = std::sin(k * Mathf::PI * static_cast<float>(std::max(1, vibrato))) * (1 - k);
                             if (swing < 0) swing *= back;
                             p->SetLocalScale(*base + punch * swing);
                         },
                         1.f, d);
    auto capture = tw.core()->capture;
    // The base scale is read when the tween starts, not when it is made, so a delayed punch
    // returns to the scale it found. The capture set by To is wrapped, not dropped, since it still
    // fills in the tween's own start value.
    tw.core()->capture = [p, base, capture] {
        *base = p->localScale();
        capture();
    };
    // Linear keeps the swings evenly spaced in time; the fading is already in the setter.
    tw.core()->ease = Ease::Linear;
    return Bind(tw, t.gameObject(), p);
}

Tween Tween::AnchorPos(RectTransform& r, Vector2 to, float d) {
    RectTransform* p = &r;
    return Bind(To<Vector2>([p] { return p->anchoredPosition(); }, [p](Vector2 v) { p->SetAnchoredPosition(v); }, to, d),
                r.gameObject(), p);
}

Tween Tween::SizeDelta(RectTransform& r, Vector2 to, float d) {
    RectTransform* p = &r;
    return Bind(To<Vector2>([p] { return p->sizeDelta(); }, [p](Vector2 v) { p->SetSizeDelta(v); }, to, d),
                r.gameObject(), p);
}

// Alpha is animated along with the other channels, so a Fade on the same graphic at the same time
// competes for it.
Tween Tween::ColorTo(Graphic& g, Color to, float d) {
    Graphic* p = &g;
    return Bind(To<Color>([p] { return p->color(); }, [p](Color c) { p->SetColor(c); }, to, d), g.gameObject(), p);
}

Tween Tween::Fade(Graphic& g, float alpha, float d) {
    Graphic* p = &g;
    return Bind(To<float>([p] { return p->color().a; }, [p](float a) { p->SetAlpha(a); }, alpha, d), g.gameObject(), p);
}

Tween Tween::Fade(CanvasGroup& g, float alpha, float d) {
    CanvasGroup* p = &g;
    return Bind(To<float>([p] { return p->alpha(); }, [p](float a) { p->SetAlpha(a); }, alpha, d), g.gameObject(), p);
}

Tween Tween::ColorTo(SpriteRenderer& s, Color to, float d) {
    SpriteRenderer* p = &s;
    return Bind(To<Color>([p] { return p->color(); }, [p](Color c) { p->SetColor(c); }, to, d), s.gameObject(), p);
}

Tween Tween::Fade(SpriteRenderer& s, float alpha, float d) {
    SpriteRenderer* p = &s;
    return Bind(To<float>([p] { return p->color().a; },
                          [p](float a) {
                              // Takes the current colour on each write, so changes made to red,
                              // green and blue meanwhile are kept.
                              Color c = p->color();
                              c.a = a;
                              p->SetColor(c);
                          },
                          alpha, d),
                s.gameObject(), p);
}

Tween Tween::FillAmount(Image& image, float to, float d) {
    Image* p = &image;
    return Bind(To<float>([p] { return p->fillAmount(); }, [p](float v) { p->SetFillAmount(v); }, to, d),
                image.gameObject(), p);
}

int Tween::Kill(const void* target, bool complete) { return TweenManager::Kill(target, complete); }
int Tween::KillAll(bool complete) { return TweenManager::KillAll(complete); }
bool Tween::IsTweening(const void* target) { return TweenManager::IsTweening(target); }
int Tween::ActiveCount() { return TweenManager::ActiveCount(); }

Tween& Tween::SetEase(Ease ease, float overshoot) {
    // A custom curve takes precedence when the tween is evaluated, so it must be cleared for the
    // named ease to count. Whichever SetEase was called last wins.
    if (core_) core_->ease = ease, core_->overshoot = overshoot, core_->customEase = nullptr;
    return *this;
}
Tween& Tween::SetEase(std::function<float(float)> curve) {
    // The curve's result is used as it is, so it may go below 0 or above 1. An empty function
    // falls back to the named ease.
    if (core_) core_->customEase = std::move(curve);
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (core_) core_->delay = std::max(0.f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count becomes -1, and 0 becomes 1, so a tween plays at least once.
    if (core_) core_->loops = loops < 0 ? -1 : std::max(1, loops), core_->loopType = type;
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    if (core_) core_->unscaled = unscaledTime;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (core_) core_->autoKill = autoKill;
    return *this;
}
Tween& Tween::SetTarget(const void* id) {
    if (core_) core_->target = id;
    return *this;
}
// Works only on a handle that came from To, directly or through a factory. The flag is read when
// the start value is captured, so call this before the tween starts, and before From, which reads
// it at once.
Tween& Tween::SetRelative() {
    if (relative_) relative_();
    return *this;
}
// Swaps the ends and writes the new start value immediately. With a current value of 5 and a
// target of 2, it shows 2 and runs to 5; after SetRelative it shows 7 and runs to 5. The later
// capture is then skipped, so the swapped values stay.
Tween& Tween::From() {
    if (from_) from_();
    return *this;
}
// Runs after the start value is captured and before the first value is written. As with the other
// callback setters, one function is held per event, so a second call replaces the first.
Tween& Tween::OnStart(std::function<void()> fn) {
    if (core_) core_->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (core_) core_->onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (core_) core_->onKill = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete) TweenManager::Complete(*core_);
    // A callback run by Complete may already have killed the tween; the core ignores a second
    // Kill.
    core_->Kill();
}

void Tween::Complete() {
    if (IsActive()) TweenManager::Complete(*core_);
}

void Tween::Pause() {
    if (IsActive()) core_->playing = false;
}

void Tween::Play() {
    // A completed tween does not resume from here; it needs Restart.
    if (IsActive() && !core_->completed) core_->playing = true;
}

// The core stays marked as started, so the start value captured the first time is reused and
// OnStart does not run again.
void Tween::Restart() {
    if (!IsActive()) return;
    core_->elapsed = 0;
    core_->completed = false;
    core_->loopsReported = 0;
    core_->playing = true;
    for (auto& item : core_->items) item.fired = false;
    // A time before 0 makes items that start at 0 count as newly reached.
    core_->lastSequenceTime = -1;
    // With a delay, or before the first start, nothing is drawn here and the value stays as it is
    // for now.
    if (core_->started && core_->delay <= 0) core_->Render(0);
}

void Tween::Goto(float seconds) {
    if (!IsActive()) return;
    // Elapsed time includes the delay, while Render counts from its end: with a delay of 1,
    // Goto(0.5) stores 1.5 and renders 0.5.
    core_->elapsed = core_->delay + std::max(0.f, seconds);
    core_->Render(std::max(0.f, seconds));
}

float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0;
    return includeLoops ? core_->FullLength() : core_->LoopLength();
}

std::function<bool()> Tween::IsDone() const {
    // The predicate holds the core itself, so it keeps working after the handle is gone. An empty
    // handle counts as done, so a wait on it ends at once.
    auto core = core_;
    return [core] { return !core || core->killed || core->completed; };
}

}  // namespace engine
