#pragma once

#include <string>

#include "engine/anim/Animator.h"

class AnimatorExtensions {
public:
    // The length in seconds of the clip of the animator's controller named exactly `clipName`
    // (letter case counts); 0 when there is none, so waits on it end at once.
    static float GetClipLength(const engine::Animator* animator, const std::string& clipName);
};
