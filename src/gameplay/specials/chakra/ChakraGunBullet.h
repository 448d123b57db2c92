#pragma once

#include <string>

#include "engine/Component.h"

// One bullet of the gun burst: it flies along its aim until it meets a marble or a collectable
// or leaves the board.
class ChakraGunBullet : public engine::Component {
public:
    std::string bulletHitEffect;
    float _speed = 10;

    static constexpr float HitDistance = 0.5f;
    static constexpr float BoardEdge = 7;

    void Start() override;
    void Update() override;
    void DestroySelf();

    // Its flight direction for a rotation (the marble convention: 0 points down the screen).
    static float RotationFor(float aimAngleDegrees) { return aimAngleDegrees + 90; }
};
