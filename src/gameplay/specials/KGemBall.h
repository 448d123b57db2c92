#pragma once

#include <cstdint>

#include "engine/Random.h"
#include "gameplay/specials/KDetachableBall.h"

class KBall;
class KLevel;
struct CountKindSpawner;

// Gem marbles: a fixed number per level, spread over the insertion time by a timer. The
// component is the gem object riding on its marble.
class KGemBall : public KDetachableBall {
public:
    static inline float gemAverageShow = 0;
    static inline float nextTime = 0;
    static inline int32_t numberBallsBeforeGem = 10;
    static engine::Random& randomGenerator();

    static void InitAverageShow(const KLevel& level);
    static void ResetTimer();
    static void SetNextCreationTime();
    // Offered each new marble after the pearl. True when it became a gem marble.
    static bool AddGemSprite(KBall& ball);
    static void SetGemComponents(KBall& ball);

private:
    static const CountKindSpawner& Spawner();
};
