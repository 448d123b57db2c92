#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

// A layer that shifts against the scroll: the farther it is from the middle of the view, the
// more it is pushed back (maxMove × 100 units at half the background's width).
class ParalaxMapElements : public engine::Component {
public:
    float maxMove = 0;

    void OnEnable() override;
    void Update() override;

private:
    engine::Vector3 startPosition_{};
    float screenCentre_ = 0;
    float halfScreenWidth_ = 0;
    float distanceFromCentre_ = 0;
    float fraction_ = 0;
};
