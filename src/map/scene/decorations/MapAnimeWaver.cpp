#include "map/scene/decorations/MapAnimeWaver.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"

void MapAnimeWaver::Start() { StartCoroutine(Wave()); }

void MapAnimeWaver::Turn() {
    engine::Vector3 scale = gameObject().transform().localScale();
    gameObject().transform().SetLocalScale({-scale.x, scale.y, scale.z});
}

engine::Routine MapAnimeWaver::Wave() {
    for (;;) {
        if (frames_ > 0) previousX_ = x_;
        time_ += engine::Time::deltaTime() * speed / 10;
        x_ = amplitudeX * std::cos(omegaX * time_);
        y_ = amplitudeY * std::sin(omegaY * time_);
        if (x_ < 0 && x_ > previousX_ && rotation && facing_) {
            Turn();
            facing_ = false;
        }
        // Not before it has run as many frames as its amplitude, so a start past the far end
        // does not turn it twice.
        if (static_cast<float>(frames_) > amplitudeX && x_ > 0 && x_ < previousX_ && rotation && !facing_) {
            Turn();
            facing_ = true;
        }
        gameObject().transform().SetLocalPosition({x_, y_, 0});
        ++frames_;
        co_await engine::NextFrame();
    }
}
