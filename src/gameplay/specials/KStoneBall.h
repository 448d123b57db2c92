#pragma once

#include <cstdint>

#include "engine/Random.h"
#include "gameplay/specials/KDetachableBall.h"

class KBall;
class KLevel;
struct CountKindSpawner;

// Stone marbles: a fixed number per level, spread over the insertion time by a timer. The
// component is the stone object riding on its marble.
class KStoneBall : public KDetachableBall {
public:
    static inline float stoneAverageShow = 0;
    static inline float nextTime = 0;
    static inline int32_t numberBallsBeforeStone = 10;
    static engine::Random& randomGenerator();

    static void InitAverageShow(const KLevel& level);
    static void ResetTimer();
    static void SetNextCreationTime();
    // Offered each new marble after the pearl. True when it became a stone marble.
    static bool AddStoneSprite(KBall& ball);
    static void SetStoneComponents(KBall& ball);

private:
    static const CountKindSpawner& Spawner();
};
