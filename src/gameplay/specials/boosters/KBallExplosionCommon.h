#pragma once

// The burst of one ordinary marble. While SpecialOn is set its pop is silent: a storm of bursts
// sounds as the booster, not as a hundred pops.
class KBallExplosionCommon {
public:
    static inline bool SpecialOn = false;
};
