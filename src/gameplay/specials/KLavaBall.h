#pragma once

#include <cstdint>

#include "engine/Random.h"
#include "gameplay/specials/KDetachableBall.h"

class KBall;
class KLevel;
struct CountKindSpawner;

// Lava marbles: a fixed number per level, spread over the insertion time by a timer. The
// component is the lava object riding on its marble.
class KLavaBall : public KDetachableBall {
public:
    static inline float lavaAverageShow = 0;
    static inline float nextTime = 0;
    static inline int32_t numberBallsBeforeLava = 10;
    static engine::Random& randomGenerator();

    static void InitAverageShow(const KLevel& level);
    static void ResetTimer();
    static void SetNextCreationTime();
    // Offered each new marble after the pearl. True when it became a lava marble.
    static bool AddLavaSprite(KBall& ball);
    static void SetLavaComponents(KBall& ball);

private:
    static const CountKindSpawner& Spawner();
};
