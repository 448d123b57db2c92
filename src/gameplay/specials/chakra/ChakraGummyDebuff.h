/*
 * Gives ChakraBase the degummy power's ball name, marble type and gauge scale, and creates the
 * ball when the charged animation reports in; the wave itself is run by the ball's handler.
 */
#pragma once

#include "gameplay/specials/chakra/ChakraBase.h"

// The power of the degummy wave.
class ChakraGummyDebuff : public ChakraBase {
public:
    static constexpr const char* ChakraBallName = "GummyDebuffChakraBall";
    static constexpr float BubblesMaskPerUnit = 150;

    void OnAnimChakraCharged() override { CreateChakraBall(); }
    void CreateChakraBall() override { MakeChakraBall(ChakraBallName); }
    void UpdateBar(float currentProgress) override { DrawBar(currentProgress, BubblesMaskPerUnit); }
    KBallType GetChakraBallType() const override { return KBallType::gummy_debuff_chakra; }
};
