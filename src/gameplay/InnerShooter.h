#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

class KBall;

// The model of the chosen shooter: it holds the current and the next marble.
class InnerShooter : public engine::Component {
public:
    engine::Handle<engine::GameObject> currentBallToShootRoot;
    engine::Handle<engine::GameObject> nextBallToShootRoot;
    KBall* currentBallToShoot = nullptr;
    KBall* nextBallToShoot = nullptr;
};
