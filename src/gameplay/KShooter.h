#pragma once

#include "foundation/MonoSingleton.h"

class KBall;

// The level's shooter with its current and next marble.
class KShooter : public MonoSingleton<KShooter> {
public:
    // Moves the next marble up to current and makes a new next one.
    void CreateBallForShooter();

    KBall* currentBall = nullptr;
    KBall* nextBall = nullptr;

private:
    KBall* MakeShooterBall();
};
