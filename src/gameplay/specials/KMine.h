#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Random.h"
#include "gameplay/KChain.h"
#include "gameplay/KChainOfChains.h"

class KBall;

// Mines: path marbles that never match by colour. A mine explodes when the shot marble hits it
// or comes to rest right beside it, and takes its neighbours with it, chaining on through any
// mines it meets. The component itself marks a mine marble's graphic.
class KMine : public engine::Component {
public:
    // Between a mine's trigger and the burst of the marbles it takes.
    static constexpr float delayTime = 0.2f;

    static engine::Random& randomGenerator();

    // Offered each new marble of a path: a marble of the mine's code always, a plain one by the
    // level's mine rate. True when the marble became a mine.
    static bool AddMineSprite(KBall& ball);
    static void MakeMineFromBall(KBall& ball);
    // Takes the mine's graphic off the marble (a marble going back to the pool is plain again).
    static void DestroyMineObject(KBall& ball);

    // The shot marble hit the mine of `mineNode`: a plain shot bursts, the mine and one marble
    // on each side go, and the walk goes on through every further mine.
    static void Explode(KBall* shooterBall, const std::shared_ptr<KChain::Node>& mineNode);
    // The shot marble came to rest at the joint after `chainNode` with a mine just beyond it:
    // the shot marble, the mines in a row and the first other marble go. True when it scored.
    static bool CheckMine(KChainOfChains::ChainNode* chainNode, bool addingAfter);

    // The explosion effect at the marble.
    static void DoMineExplosion(const KBall& ball);
    // Asks for the chains to be rebuilt after the step.
    static void DestructionExecution();
};
