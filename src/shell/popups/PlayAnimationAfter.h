#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/anim/Animator.h"

// Plays one timeline a while after its object becomes active.
class PlayAnimationAfter : public engine::Component {
public:
    float delay = 1;
    std::string animationToPlay;
    engine::Handle<engine::Animator> animator;

    void OnEnable() override;
    void Play();
};
