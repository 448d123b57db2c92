#pragma once

#include "engine/Random.h"
#include "gameplay/KChainOfChains.h"

class KBall;

// Skulls: path marbles that never match by colour and burst when the shot marble comes to rest
// right beside them, at most once per shot.
class KSkull {
public:
    // Armed by each shot, disarmed by the first skull check that scores for it.
    static inline bool ShotHappend = false;

    static engine::Random& randomGenerator();

    // Offered each new marble of a path (and a skull coming back onto it): a marble of the
    // skull's code always, a plain one by the level's skull rate. True when it became a skull.
    static bool AddSkullSprite(KBall& ball);
    static void SetSkullComponents(KBall& ball);

    // The shot marble came to rest at the joint after `chainNode`: each skull right beside it
    // bursts. True when it scored.
    static bool CheckSkull(KChainOfChains::ChainNode* chainNode, bool addingAfter);

    // The skull's burst effect, sound and chakra particles at the marble.
    static void InstantiateFX(const KBall& ball);
};
