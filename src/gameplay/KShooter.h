#pragma once

#include <optional>
#include <vector>

#include "engine/Handle.h"
#include "foundation/MonoSingleton.h"
#include "gameplay/InnerShooter.h"
#include "gameplay/KBallType.h"

// The level's shooter: the marbles it holds and the colours it may still give.
class KShooter : public MonoSingleton<KShooter> {
public:
    // The next marble moves up to current and a new next one is made.
    void CreateBallForShooter();
    // A new next marble: a predefined code first, else a random colour the shooter may give.
    void CreateNextBallForShooter();

    std::vector<KBallType> typeOfballsLeft;
    std::optional<std::vector<KBallType>> predefinedFirstShooterBalls;
    engine::Handle<InnerShooter> innerShooter;
};
