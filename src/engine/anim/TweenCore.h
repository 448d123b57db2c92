#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

// The state of one tween or sequence; handles (Tween, Sequence) share it with the manager.
struct TweenCore {
    // Timing.
    float duration = 0;
    float delay = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = 1.70158f;
    std::function<float(float)> customEase;
    bool unscaled = false;
    bool autoKill = true;

    // Progress.
    float elapsed = 0;  // since the tween was made, delay included
    bool started = false;
    bool playing = true;
    bool killed = false;
    bool completed = false;
    bool inSequence = false;
    int loopsReported = 0;

    // Callbacks.
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // The animated value: capture reads the start, apply writes the value for an eased
    // fraction in the given loop.
    std::function<void()> capture;
    std::function<void(float eased, int loop)> apply;
    // False once the animated object is gone; the tween is then killed without callbacks.
    std::function<bool()> alive;
    const void* target = nullptr;

    // A sequence's timeline.
    struct Item {
        float start = 0;
        std::shared_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
        bool fired = false;
    };
    bool isSequence = false;
    std::vector<Item> items;
    float sequenceDuration = 0;
    float lastSequenceTime = -1;

    // Length of one loop, and of all loops (infinite counts as one), delay excluded.
    float LoopLength() const { return isSequence ? sequenceDuration : duration; }
    float FullLength() const { return LoopLength() * static_cast<float>(loops < 0 ? 1 : loops); }

    bool Alive() const { return !alive || alive(); }
    // Shows the tween at time `t` after its delay; returns true when it reached its end.
    bool Render(float t);
    void Kill();

private:
    void RenderSequence(float local, bool forward);
    void RenderItems(float at, bool forward);
    float Eased(float fraction) const;
};

}  // namespace engine
