#pragma once

#include "engine/Component.h"

class KBall;

// The shockwave booster riding the shooter's marble; its blast goes through KMain::Booster3anim.
class KBooster3Bomb : public engine::Component {
public:
    // The marble it rides.
    KBall* myBall = nullptr;
    bool isFlying = false;
};
