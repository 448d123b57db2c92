/*
 * Ties the shared crystal and ball code to the ricochet power: the charged event goes straight
 * through CreateChakraBall to MakeChakraBall, and the mask grows to 150 at full progress.
 */
#pragma once

#include "gameplay/specials/chakra/ChakraBase.h"

// The power of the ricochet ball.
class ChakraBounce : public ChakraBase {
public:
    static constexpr const char* ChakraBallName = "BounceChakraBall";
    static constexpr float BubblesMaskPerUnit = 150;

    void OnAnimChakraCharged() override { CreateChakraBall(); }
    void CreateChakraBall() override { MakeChakraBall(ChakraBallName); }
    void UpdateBar(float currentProgress) override { DrawBar(currentProgress, BubblesMaskPerUnit); }
    KBallType GetChakraBallType() const override { return KBallType::bounce_chakra; }
};
