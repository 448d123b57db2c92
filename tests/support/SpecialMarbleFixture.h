#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gameplay/KBallType.h"
#include "gameplay/KChain.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KLevelPath.h"
#include "support/MarbleLevelFixture.h"

class KShooter;

namespace testsupport {

// A marble level on one straight path with a shooter holding a loaded marble, for the special
// marbles' reactions: chains laid out by kind, and steps of the chain code with the rebuild.
class SpecialMarbleTest : public MarbleLevelTest {
protected:
    SpecialMarbleTest();

    // Touching chains from path position 3000, kinds rear first.
    std::vector<std::shared_ptr<KChain>> Chains(const std::vector<std::vector<KBallType>>& kinds);
    KChainOfChains::ChainNode* ChainNode(size_t index) const;
    KBall* Ball(size_t chain, size_t index) const;
    // Marks the last shot's state as if `shot` had just come to rest next to `hit`.
    void RestedShot(KBall* shot, KBall* hit, bool after);

    // One fixed step of the path's chains (movement, the flying marble, the meeting rules), the
    // rebuild, and the step's time.
    void Step();
    // Steps for `seconds` of play.
    void Play(float seconds);
    // Gives every special kind's generator (and the engine's global one) a known sequence.
    static void Reseed(uint64_t seed);

    KLevelPath* path = nullptr;
    KShooter* shooter = nullptr;
};

}  // namespace testsupport
