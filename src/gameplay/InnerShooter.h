#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

class KBall;

// The model of the chosen shooter: it holds the two shooter marbles.
class InnerShooter : public engine::Component {
public:
    engine::Handle<engine::GameObject> currentBallToShootRoot;
    engine::Handle<engine::GameObject> nextBallToShootRoot;
    // Marbles belong to the level scene; the shooter only points at them.
    KBall* currentBallToShoot = nullptr;
    KBall* nextBallToShoot = nullptr;
};
