#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Random.h"

class KBall;

// A firefly living inside a marble: it wanders about the marble's middle, and when its marble
// is destroyed in any way it flies out to burst a random plain marble with that marble's
// touching neighbours of its colour. The component sits on the firefly graphic of the marble.
class KFirefly : public engine::Component {
public:
    static constexpr float R = 0.32f;
    static constexpr float MAX_STEP = 0.005f;
    static constexpr float scaleMin = 1.1f;
    static constexpr float scaleMax = 1.5f;

    static engine::Random& randomGenerator();

    // Offered each new marble after the dragonfly. `force`: the marble came as a firefly (a
    // predefined firefly marble, a firefly back from the reversed stack). True when it carries a
    // firefly now; the feed then attaches the graphic (AttachGraphic).
    static bool AddFireifySprite(KBall& ball, bool force);
    static void AttachGraphic(KBall& ball, engine::Vector3 localPosition = {});

    // Every destroyed marble, before its burst: a marble with a firefly lets it go.
    static void DestroyingBall(KBall& ball);
    // Sends a firefly from `startPosition` to a random plain marble of a random path; none when
    // that path has no such marble.
    static void DestroyRandomBall(engine::Vector3 startPosition);

    void Start() override;
    void FixedUpdate() override;

    float r = 0.1f;
    float R_minus_r = R - 0.1f;
    engine::Vector3 dirrectionMovement{};
    float scaleFactor = 1;
    float currentScale = 1;
    engine::Handle<engine::GameObject> fireflyGraphic;

private:
    // A step back towards the marble's middle.
    void NewDirection();
};
