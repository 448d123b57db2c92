/*
 * Turns a time into a visible state for one tween or a whole sequence. Render finds the loop and
 * the position in it, then either applies an eased value or hands over to RenderSequence, which
 * steps through the items and calls Render on the children. Flags and counters on the core
 * remember what has started, fired and been reported, so callbacks depend on earlier calls as well
 * as on the time given.
 */
#include "engine/anim/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/Log.h"

namespace engine {

namespace {
// A standard exception is logged and swallowed, so one failing callback does not stop the rest of
// the step.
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
    // Set before the callback, so an onKill that kills the tween again returns at once.
    killed = true;
    Call(onKill, "kill");
    for (auto& item : items)
        if (item.tween) item.tween->Kill();
}

void TweenCore::RenderItems(float at, bool forward) {
    auto render = [at](Item& item, bool unreachedWaits) {
        TweenCore& child = *item.tween;
        if (child.killed) return;
        if (!child.Alive()) {
            // Sets the flag directly instead of calling Kill, so no kill callback runs for a
            // destroyed owner.
            child.killed = true;
            return;
        }
        float childTime = at - item.start;
        // Playing forward, a child not yet reached is left alone. Playing backward, a child that
        // has started is clamped to time 0, which puts it back on its start value.
        if (childTime < 0 && (unreachedWaits || !child.started)) return;
        childTime = std::max(0.f, std::min(childTime, child.delay + child.FullLength()));
        float t = childTime - child.delay;
        if (t < 0 && !child.started) return;
        child.Render(std::max(0.f, t));
    };
    if (!forward) {
        // Backwards, the earlier tweens are shown last so they win where they overlap.
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (it->tween) render(*it, false);
        return;
    }
    for (auto& item : items) {
        if (item.tween) {
            render(item, true);
        } else if (item.callback && !item.fired && at >= item.start) {
            // Marked first, so a callback that causes another render does not fire itself again.
            item.fired = true;
            Call(item.callback, "sequence");
        }
    }
}

void TweenCore::RenderSequence(float local, bool forward) {
    if (forward) {
        // Everything that happens inside this step happens in time order.
        std::vector<float> points;
        for (const auto& item : items) {
            float p = item.tween ? item.start + item.tween->delay + item.tween->FullLength() : item.start;
            if (p > lastSequenceTime && p < local) points.push_back(p);
            if (item.tween && item.start > lastSequenceTime && item.start < local) points.push_back(item.start);
        }
        std::sort(points.begin(), points.end());
        for (float p : points) RenderItems(p, true);
    }
    RenderItems(local, forward);
    lastSequenceTime = local;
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
    // A tween without length jumps to its last loop and is done at once; an endless one is never
    // done.
    if (loop <= 0) {
        loopIndex = finite ? std::max(0, loops - 1) : 0;
        local = 0;
        done = finite;
    } else {
        int passed = static_cast<int>(std::floor(t / loop));
        if (finite && passed >= loops) {
            // Holds the end of the last loop instead of wrapping to the start of the next. With
            // three loops of 0.5, t = 1.2 is 0.2 into loop index 2, and t = 1.5 stays there at
            // 0.5.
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
            lastSequenceTime = -1;
        }
        RenderSequence(forward ? local : loop - local, forward);
    } else if (apply) {
        float fraction = loop <= 0 ? 1.f : local / loop;
        if (!forward) fraction = 1 - fraction;
        float eased = Eased(fraction);
        try {
            // Incremental loops shift the value by one full change per loop: from 0 to 10, loop
            // index 2 runs from 20 to 30.
            apply(eased, loopType == LoopType::Incremental ? loopIndex : 0);
        } catch (const std::exception& ex) {
            Log::Error(std::string("A tween's setter threw: ") + ex.what());
        }
    }
    Call(onUpdate, "update");
    int completedLoops = done ? (finite ? loops : loopIndex) : loopIndex;
    // Catches up one call per loop, so a step that crosses two loop ends reports both.
    while (loopsReported < completedLoops) {
        ++loopsReported;
        Call(onStepComplete, "step");
    }
    if (done && !completed) {
        // Set before the callback, so a Restart made inside onComplete is not overwritten.
        completed = true;
        Call(onComplete, "complete");
    }
    return done;
}

}  // namespace engine
