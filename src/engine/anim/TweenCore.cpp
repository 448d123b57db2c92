#include "engine/anim/TweenCore.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/Log.h"

namespace engine {

namespace {
void Call(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& ex) {
        Log::Error(std::string("A tween's ") + what + " callback threw: " + ex.what());
    }
}
}  // namespace

float TweenCore::Eased(float fraction) const {
    if (customEase) return customEase(fraction);
    return Easing::Evaluate(ease, fraction, overshoot);
}

void TweenCore::Kill() {
    if (killed) return;
    killed = true;
    Call(onKill, "kill");
    for (auto& item : items)
        if (item.tween) item.tween->Kill();
}

void TweenCore::RenderSequence(float local, bool forward) {
    for (auto& item : items) {
        if (item.tween) {
            TweenCore& child = *item.tween;
            if (child.killed) continue;
            if (!child.Alive()) {
                child.killed = true;
                continue;
            }
            float childTime = local - item.start;
            if (childTime < 0 && !child.started) continue;
            childTime = std::max(0.f, std::min(childTime, child.delay + child.FullLength()));
            float t = childTime - child.delay;
            if (t < 0 && !child.started) continue;
            child.Render(std::max(0.f, t));
        } else if (item.callback && forward && !item.fired && local >= item.start) {
            item.fired = true;
            Call(item.callback, "sequence");
        }
    }
}

bool TweenCore::Render(float t) {
    if (killed) return true;
    if (!started) {
        started = true;
        Call(capture, "start value");
        Call(onStart, "start");
    }
    float loop = LoopLength();
    bool finite = loops >= 0;
    int loopIndex = 0;
    float local = 0;
    bool done = false;
    if (loop <= 0) {
        loopIndex = finite ? std::max(0, loops - 1) : 0;
        local = 0;
        done = finite;
    } else {
        int passed = static_cast<int>(std::floor(t / loop));
        if (finite && passed >= loops) {
            loopIndex = loops - 1;
            local = loop;
            done = true;
        } else {
            loopIndex = passed;
            local = t - static_cast<float>(passed) * loop;
        }
    }
    bool forward = !(loopType == LoopType::Yoyo && loopIndex % 2 == 1);
    if (isSequence) {
        if (loopIndex > loopsReported && !done) {
            // Finish the loop left behind, then replay the callbacks in the new one.
            bool previousForward = !(loopType == LoopType::Yoyo && loopsReported % 2 == 1);
            RenderSequence(previousForward ? loop : 0, previousForward);
            for (auto& item : items) item.fired = false;
        }
        RenderSequence(forward ? local : loop - local, forward);
    } else if (apply) {
        float fraction = loop <= 0 ? 1.f : local / loop;
        if (!forward) fraction = 1 - fraction;
        float eased = Eased(fraction);
        try {
            apply(eased, loopType == LoopType::Incremental ? loopIndex : 0);
        } catch (const std::exception& ex) {
            Log::Error(std::string("A tween's setter threw: ") + ex.what());
        }
    }
    Call(onUpdate, "update");
    int completedLoops = done ? (finite ? loops : loopIndex) : loopIndex;
    while (loopsReported < completedLoops) {
        ++loopsReported;
        Call(onStepComplete, "step");
    }
    if (done && !completed) {
        completed = true;
        Call(onComplete, "complete");
    }
    return done;
}

}  // namespace engine
