#pragma once

#include "engine/Component.h"
#include "gameplay/KBallType.h"

// The colour changer riding the shooter's marble; its blast goes through KMain::Booster4anim.
class KBooster4Color : public engine::Component {
public:
    // The colour it gives to the marbles around the impact, set when it hits.
    KBallType colorTochange = KBallType::any;
};
