/*
 * Gives ChakraBase what is particular to the default shooter's power: the ball's name, its marble
 * type and the scale of the gauge. The ball is created as soon as the charged animation reports
 * in.
 */
#pragma once

#include "gameplay/specials/chakra/ChakraBase.h"

// The power of the fire ball of the default shooter.
class ChakraDefault : public ChakraBase {
public:
    static constexpr const char* ChakraBallName = "MegaKumbaChakraFireBomb";
    static constexpr float BubblesMaskPerUnit = 88;
    static constexpr float ChakraBallHackOffsetZ = -5;

    void OnAnimChakraCharged() override { CreateChakraBall(); }
    void CreateChakraBall() override { MakeChakraBall(ChakraBallName); }
    void UpdateBar(float currentProgress) override { DrawBar(currentProgress, BubblesMaskPerUnit); }
    KBallType GetChakraBallType() const override { return KBallType::firechakra_ball; }
};
