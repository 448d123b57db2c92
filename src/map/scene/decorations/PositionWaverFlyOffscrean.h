#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

// A floating mote: rises at yMovingSpeed and starts again from where it was put once it has
// left the top of the screen.
class PositionWaverFlyOffscrean : public engine::Component {
public:
    float yMovingSpeed = 10;

    void Start() override;
    void Update() override;

private:
    engine::Vector3 startPosition_{};
};
