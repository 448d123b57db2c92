/*
 * Gives ChakraBase the gun power's ball name, marble type and gauge scale, and creates the ball
 * when the charged animation reports in; the ball's handler fires the bullets.
 */
#pragma once

#include "gameplay/specials/chakra/ChakraBase.h"

// The power of the bullet burst.
class ChakraGun : public ChakraBase {
public:
    static constexpr const char* ChakraBallName = "GunChakraBall";
    static constexpr float BubblesMaskPerUnit = 150;

    void OnAnimChakraCharged() override { CreateChakraBall(); }
    void CreateChakraBall() override { MakeChakraBall(ChakraBallName); }
    void UpdateBar(float currentProgress) override { DrawBar(currentProgress, BubblesMaskPerUnit); }
    KBallType GetChakraBallType() const override { return KBallType::gun_chakra; }
};
