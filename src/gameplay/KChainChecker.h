#pragma once

#include "gameplay/KChainOfChains.h"

// The end-of-step check of one path: chains that overlap are met again, then the level's end.
class KChainChecker {
public:
    static void CheckEverything(KChainOfChains& chainOfChains);
    // Meets every pair of chains that overlap and that the meeting rules did not handle this step
    // (all of them with `flag`).
    static void CheckOrder(KChainOfChains& chainOfChains, bool flag);
};
