#pragma once

#include <array>
#include <cstdint>

#include "engine/Math.h"
#include "gameplay/KBallType.h"

// The end-of-step rebuild of the chains. Bursts are only reported here during the step; the
// rebuild after all paths consumes them.
class KLevelPath;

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

    // After all paths of a step: the chains without the marked marbles, then the scores.
    static void RechainWithoutDestroyedBalls_All();
    // The power a burst marble of this kind carries (the rewind marble sends the chains back).
    static void HandleSpecialBehaviour(KBallType type, engine::Vector3 position);

    static bool isSomethingDestroyed;
    static std::array<int32_t, 3> sums;
    static std::array<engine::Vector3, 3> poss;
    static engine::Vector3 positionOfScore;

private:
    static void RechainWithoutDestroyedBalls_COC(KLevelPath& levelPath);
    static int32_t sum;
    static KBallType specialBehaviourType;
};
