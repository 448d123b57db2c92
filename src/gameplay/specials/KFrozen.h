#pragma once

#include <array>
#include <optional>

#include "engine/Random.h"

class KBall;
class KLevel;

// Ice at insertion: a new colour marble may come with one to four ice layers, each count with
// its own percentage from the level record.
class KFrozen {
public:
    // The level's four percentages; none when freezing is off for the level.
    static inline std::optional<std::array<float, 4>> freezeAverage;

    static engine::Random& randomGenerator();

    // The level's first frame: freezing is on only with exactly four percentages.
    static void Initialize(const KLevel& level);
    // Offered each new marble after the other kinds (predefined and reversed marbles too). True
    // when the marble got ice.
    static bool AddFrozenSprite(KBall& ball);
};

// Gum at insertion: a new marble may come gummy, by the level's gummy rate.
class KGummy {
public:
    static engine::Random& randomGenerator();

    // True when the marble became gummy (it carries no special kind for that).
    static bool AddGummySprite(KBall& ball);
};
