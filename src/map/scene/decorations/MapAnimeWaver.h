#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Routine.h"

// A creature that swims or flies along a looping path around where it was put, turning to face
// the way it goes (a mirror about its vertical axis).
class MapAnimeWaver : public engine::Component {
public:
    float amplitudeX = 50;
    float amplitudeY = 3;
    float omegaX = 1.5f;
    float omegaY = 4;
    float speed = 4;
    bool rotation = true;

    void Start() override;

    // True while it faces its first way.
    bool facing() const { return facing_; }
    int32_t framesRun() const { return frames_; }

private:
    engine::Routine Wave();
    void Turn();

    float time_ = 0;
    int32_t frames_ = 0;
    bool facing_ = true;
    float previousX_ = 0, x_ = 0, y_ = 0;
};
