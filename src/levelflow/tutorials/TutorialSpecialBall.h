#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class KBall;
class KFlyingProjectile;

// What a tutorial step does to the marbles it shows: the first marble the player may shoot
// becomes the special marble the step introduces, and masked swapping marbles keep showing
// their colour change while the step stands.
class TutorialSpecialBall {
public:
    struct Kinds {
        bool frozen = false;
        bool gummy = false;
        bool firefly = false;
    };

    // Where the firefly sits in its marble: a little in front of it.
    static constexpr engine::Vector3 FireflyBallPosition{0, 0, -0.3f};
    static constexpr float SwapBallInterval = 1;

    // The snowball and the gum fly in from `from`, a point of the level; returns them.
    static std::vector<KFlyingProjectile*> Apply(KBall& ball, engine::Vector3 from, Kinds kinds);
    // Plays the marble's colour change once; false when the marble does not swap colours.
    static bool PlaySwap(KBall& ball);
    // Plays the colour change of every marble still there once a second, until stopped.
    static engine::Routine RepeatSwap(std::vector<engine::Handle<KBall>> balls);
};

// A hole in the tutorial's dark layer that follows a snowball or gum over the level until it
// lands, so the player sees what turns the marble.
class TutorialFlyingHole : public engine::Component {
public:
    static constexpr float Size = 30;
    // A new hole under `parent` (a container on the overlay's canvas).
    static TutorialFlyingHole* Follow(engine::GameObject& parent, KFlyingProjectile& projectile);

    engine::Handle<KFlyingProjectile> target;
    void LateUpdate() override;
};
