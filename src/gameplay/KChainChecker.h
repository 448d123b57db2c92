#pragma once

#include <memory>

class KChainOfChains;

// The per-path check at the end of a path's step: pairs of chains that overlap without having
// met through the meeting rules are run through the match rule, then the level's end is tested.
class KChainChecker {
public:
    static void CheckEverything(KChainOfChains& chainOfChains);
    // With `flag` the pairs the meeting rules handled in this step are checked as well.
    static void CheckOrder(KChainOfChains& chainOfChains, bool flag);
    static void CheckMovement(KChainOfChains& chainOfChains);
    // Lays each chain's marbles on the path out one marble apart from its first one on the path.
    static void CheckBallDistances(KChainOfChains& chainOfChains);
    // Drops the leading run of empty chains.
    static void CheckEmptyChains(KChainOfChains& chainOfChains);
};
