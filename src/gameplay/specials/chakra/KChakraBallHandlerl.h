#pragma once

#include "gameplay/specials/chakra/ChakraBallHandlerBase.h"

// The fire ball: it bursts every marble within its radius at the first marble it touches.
class KChakraBallHandlerl : public ChakraBallHandlerBase {
public:
    float _destroyRadius = 2.5f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void WhenCollide(KBall* collidedBall, KBall* shooterBall);
    // Ends the chakra; a hit also shows the blast where the ball is.
    void DoChakraExplosion(bool miss);
};
