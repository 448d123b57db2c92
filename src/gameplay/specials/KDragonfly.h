#pragma once

#include <cstdint>

#include "engine/Random.h"

class KBall;
class KLevel;

// Dragonflies: a fixed number per level, spread over the insertion time by a timer. They ride in
// their chain, fly off once they lead their path, and count as collected.
class KDragonfly {
public:
    // Seconds of advance time between dragonflies; 0 when the level has none.
    static inline float dragonflyAverageShow = 0;
    static inline float nextTime = 0;
    // Marbles a level makes before the first dragonfly may come.
    static inline int32_t numberBallsBeforeDragonfly = 10;

    static engine::Random& randomGenerator();
    // The dragonfly graphic of the level's textures.
    static constexpr const char* AddonTemplate = "DragonflyBallAddon";
    static void RegisterTemplates();

    // After a level record is loaded: the interval and a first next time.
    static void InitAverageShow(const KLevel& level);
    // When a path is made: the first dragonfly may come as soon as the marble count allows.
    static void ResetTimer();
    static void SetNextCreationTime();
    // Play time during which the chains moved forward, slow time counted at half rate.
    static float AdvanceTime();

    // Offered each new marble first of all kinds. True when it became a dragonfly.
    static bool AddDragonifySprite(KBall& ball);
    static void SetDrafonFlyComponents(KBall& ball);

    // Counts the dragonfly as collected and returns its marble to the path pool.
    static void DestroyingBall(KBall& ball);
    // Removes the dragonfly object from a marble leaving play.
    static void DestroyDragonflyObject(KBall& ball);
};
