#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/SpriteRenderer.h"

class KBall;
class KLevelPath;

// The object a stone, gem or lava marble carries. It rides on its marble in the chain; one
// knocked loose from its chain rolls on alone. The class-wide count of those still rolling
// keeps a level from being won; the level set-up resets it.
class KDetachableBall : public engine::Component {
public:
    static inline int32_t unchainedCntr = 0;
    static constexpr float rollingSpeed = 0.005f;

    // Ties the object to the marble it rides on and to that marble's path.
    void InitObject(KBall& rootBall);
    // Takes the object off a marble leaving play.
    static void DestroyObject(KBall& ball);

    engine::Handle<KBall> attachedBall;
    engine::Handle<KLevelPath> attachedLevelPath;
    bool attachedToChain = true;
    int32_t stepsOfMoving = 0;
    // The rolling picture: the renderer of the object's first child.
    engine::Handle<engine::SpriteRenderer> ballBack;
};
