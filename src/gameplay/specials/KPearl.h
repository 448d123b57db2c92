#pragma once

#include "engine/Random.h"
#include "gameplay/KBallType.h"

class KBall;
class KChainOfChains;

// Pearls: path marbles without a colour of their own. A pearl right next to a bursting marble
// takes that marble's colour, which spreads through a run of touching pearls; a coloured pearl
// is an ordinary colour marble from then on.
class KPearl {
public:
    static engine::Random& randomGenerator();

    // Offered each new marble of a path: a marble of the pearl's code always, a plain colour by
    // the level's pearl rate. True when it became a pearl.
    static bool AddPearlSprite(KBall& ball);
    static void SetPearlComponents(KBall& ball);

    // Before the chains are rebuilt without their burst marbles: every pearl next to a burst
    // colour marble, or to a pearl coloured so, takes that colour. Runs towards the hole, then
    // back, and a gap of more than one marble between two chains stops the spread.
    static void FixTypes(KChainOfChains& chainOfChains);

    // `pearl_ball` gives the marble the pearl's look; a colour code colours a pearl (variants
    // give their plain colour).
    static void SetBallType(KBall& ball, KBallType bt);
};
