#pragma once

#include <string>

#include "engine/Component.h"

// The fire bomb on the shot marble: every chain it touches on its way bursts around it, in the
// shockwave's look until the marble goes back to the pool.
class KMegaKumbaFireBall : public engine::Component {
public:
    // Twice a marble's width.
    static constexpr double BlastRadius = 1.28;
    std::string sparks = "FireBombSparks";

    void DestroyBalls();
    // The pool passes false: the marble it returns is already on its way back.
    void DestroyME(bool returnFlyingBall = true);

private:
    bool destroyed_ = false;
};
