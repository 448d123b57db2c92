#pragma once

#include <memory>

#include "engine/anim/TweenCore.h"

namespace engine {

// Runs the live tweens once a frame, after the components' Update, from a routine of the
// running world (started with the first tween of a world).
class TweenManager {
public:
    static void Add(const std::shared_ptr<TweenCore>& core);
    // One frame step of every live tween (the driver calls it).
    static void Update();
    static void Advance(TweenCore& core, float dt);
    static void Complete(TweenCore& core);

    static int Kill(const void* target, bool complete);
    static int KillAll(bool complete);
    static bool IsTweening(const void* target);
    static int ActiveCount();
};

}  // namespace engine
