#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// The darkened screen while a chakra is in play (and the near-loss warning): its corners sit
// on the camera's view, so it covers the screen whatever the camera frames.
class KChakraScreenShadows : public engine::Component {
public:
    // Top right, bottom right, top left, bottom left.
    std::vector<engine::Handle<engine::GameObject>> Corners;
    engine::Handle<engine::Animator> animator;

    static constexpr const char* OutState = "ChakraScreenShadow_Out";

    void OnEnable() override;
    // Plays the exit and goes after it; reports what is missing instead of throwing.
    void PlayOutAnimationAndDestroy();
};
