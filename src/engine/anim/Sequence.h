#pragma once

#include "engine/anim/Tween.h"

namespace engine {

// Tweens and callbacks on one timeline, played as one tween:
//
//   auto s = Sequence::Create();
//   s.Append(Tween::Scale(t, 1.1f, 0.15f)).Append(Tween::Scale(t, 1.f, 0.1f))
//    .Join(Tween::Fade(group, 1, 0.1f)).AppendInterval(0.5f).AppendCallback([] { ... });
//
// A tween put in a sequence is driven by it (its own loops play inside; endless loops count
// once). Add everything before the next frame step.
class Sequence : public Tween {
public:
    static Sequence Create();

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start of the last appended (or joined) tween.
    Sequence& Join(const Tween& tween);
    // At the start of the timeline; everything else moves later.
    Sequence& Prepend(const Tween& tween);
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

private:
    explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}
    bool Adopt(const Tween& tween);
    void Place(float at, const Tween& tween);
    float lastStart_ = 0;
};

}  // namespace engine
