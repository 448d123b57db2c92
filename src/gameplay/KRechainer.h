#pragma once

#include <array>
#include <cstdint>

#include "engine/Math.h"
#include "gameplay/KBallType.h"
#include "gameplay/KMain.h"

class KBall;
class KLevelPath;

// The end-of-step rebuild of the chains. Bursts are only reported here during the step; the
// rebuild after all paths consumes them, removes the marked marbles, splits the chains where
// marbles vanished, scores the bursts and starts the power-up of a destroyed special marble.
class KRechainer {
public:
    static constexpr int32_t MATCH3 = 0;
    static constexpr int32_t SPECIAL = 1;
    static constexpr int32_t BOOSTER = 2;

    // Marks a rebuild as due and records the event; with all counts 0 it is an unscored removal.
    static void SomethingDestroyed(int32_t match3, int32_t special, int32_t booster,
                                   engine::Vector3 position);
    // The first non-zero count is added to its kind, and the position replaces that kind's.
    static void FillSums(int32_t match3, int32_t special, int32_t booster, engine::Vector3 position);
    static void RestartSums();

    // After all paths of the step: rebuilds every path when something was reported, otherwise
    // refreshes the speeds by game flow.
    static void RechainWithoutDestroyedBalls_All();
    // Gives the path a new list of chains without its marked marbles.
    static void RechainWithoutDestroyedBalls_COC(KLevelPath& levelPath);
    // Removes one burst marble with its effects.
    static void DestroyBall(KBall* ball);
    static void SpecialDestroy(KBall* ball);
    static void AfterDestroying();
    // The power-up of a destroyed power-up or rewind marble; the position is not used.
    static void HandleSpecialBehaviour(KBallType type, engine::Vector3 position);
    static void FixPowerUpActivation(KMain::PowerUpType powerUp);

    static void ResetForTests();

    static bool isSomethingDestroyed;
    static std::array<int32_t, 3> sums;
    static std::array<engine::Vector3, 3> poss;
    static engine::Vector3 positionOfScore;
    static int32_t sum;
    static KBallType specialBehaviourType;
    static engine::Vector3 specialBehaviourPosition;
};
