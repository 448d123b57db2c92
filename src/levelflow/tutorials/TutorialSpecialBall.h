#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class KBall;

// What a tutorial step does to the marbles it shows: the first marble the player may shoot
// becomes the special marble the step introduces, and masked swapping marbles keep showing
// their colour change while the step stands.
class TutorialSpecialBall {
public:
    struct Kinds {
        bool frozen = false;
        bool gummy = false;
        bool firefly = false;
        bool any() const { return frozen || gummy || firefly; }
    };

    // Where the firefly sits in its marble: a little in front of it.
    static constexpr engine::Vector3 FireflyBallPosition{0, 0, -0.3f};
    static constexpr float SwapBallInterval = 1;

    // The snowball and the gum fly in from `from`, a point of the level.
    static void Apply(KBall& ball, engine::Vector3 from, Kinds kinds);
    // Plays the marble's colour change once; false when the marble does not swap colours.
    static bool PlaySwap(KBall& ball);
    // Plays the colour change of every marble still there once a second, until stopped.
    static engine::Routine RepeatSwap(std::vector<engine::Handle<KBall>> balls);
};
