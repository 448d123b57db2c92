#pragma once

#include <map>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/KBallType.h"

class KBall;
class KLevel;

// Colour-swapping marbles: colour marbles that, all at the same moments, switch to their
// partner colour (red and blue, green and purple, yellow and orange, each variant family
// within itself).
class KSwapColor {
public:
    // Level time of the next swap.
    static inline float nextTime = 0;
    static const std::map<KBallType, KBallType>& swapMatrix();
    static engine::Random& randomGenerator();

    // Both the mean time between swaps and the marble percentage are set.
    static bool IsSwapColorLevel(const KLevel& level);
    // The level's first frame: the first swap time.
    static void InitSwapColor();
    // Every fixed step of a swap level: at the swap time every swapping marble plays its swap.
    static void SwapColor();
    static bool SwapColor(const KBall& ball);

    // Offered each new marble last of all kinds. True when it swaps; the feed attaches the
    // graphic.
    static bool SetSwapThisNewBall(KBall& ball);
    // The swap tutorial's marble takes the level's first colour that has its partner in the level.
    static void SetSwapColorBallTypeForTutorial(KBall& ball);
    // Attaches the swap graphic to a swapping marble.
    static void AttachGraphic(KBall& ball);

    // The partner code, when the code has one.
    static bool Partner(KBallType code, KBallType& partner);
};

// On the swap graphic of a swapping marble: its "SwapBall" animation changes the marble's
// colour at its event. The graphic does not roll with the marble.
class KSwapColorFromAnimation : public engine::Component {
public:
    void Awake() override;
    void LateUpdate() override;

    // Plays the swap; the colour changes at the animation's event, or at once without one.
    void PlaySwap();
    void SwapColorFromAnim();

    engine::Handle<KBall> ball;
    // Tinted in the colour the marble swaps to next.
    engine::Handle<engine::SpriteRenderer> swapColorOverlay;

private:
    void Tint();
};
