#pragma once

#include "engine/Component.h"

// Slides the camera it sits on sideways, a frame at a time, while a control holds it.
class KCamera : public engine::Component {
public:
    static constexpr float kSpeed = 25.0f;  // units per second

    // Moves the object along its own x axis by kSpeed times the frame's duration: towards
    // negative x when `state` is true, positive x when false.
    void ChangeCameraView(bool state);
};
