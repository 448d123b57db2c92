#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Animator;
}

// Plays the boss's animations for the boss tutorial's pictures.
class KVizozudTutorial : public engine::Component {
public:
    void PlayCustomAnimation(const std::string& animationClip);

    engine::Handle<engine::Animator> vizozudCharacterAnimator;
};
