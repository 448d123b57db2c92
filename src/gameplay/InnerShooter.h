#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

class KBall;

// The model of the shooter the player has chosen: it holds the current and the next marble.
class InnerShooter : public engine::Component {
public:
    static constexpr float BallZOffset = -3;
    static constexpr float NextBallScale = 0.75f;

    engine::GameObject* currentBallToShootRoot = nullptr;
    engine::GameObject* nextBallToShootRoot = nullptr;
    KBall* currentBallToShoot = nullptr;
    KBall* nextBallToShoot = nullptr;
};
