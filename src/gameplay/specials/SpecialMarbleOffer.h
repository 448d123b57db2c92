#pragma once

#include "engine/Random.h"
#include "gameplay/KBallType.h"
#include "gameplay/KLevel.h"

class KBall;

// The decision the percent kinds (mine, skull, pearl) share when a new marble enters a path.
struct SpecialMarbleOffer {
    // `rate` names the running level's percent for the kind. No level, no rate or a marble
    // already special: no. A marble that already has the kind's code (from a predefined list or
    // back from the reversed stack): yes. With `plainOnly` a special code is refused. A predefined
    // marble draws nothing; any other draws from `random`, and a draw below the rate takes it
    // unless the path is bringing reversed marbles back.
    static bool Accepts(const KBall& ball, KBallType code, float KLevel::*rate, engine::Random& random,
                        bool plainOnly = false);
};
