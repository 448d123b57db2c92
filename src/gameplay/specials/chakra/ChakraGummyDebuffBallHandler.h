#pragma once

#include "gameplay/specials/chakra/ChakraDebuffBallHandler.h"

// The degummy wave: every gummy marble loses its gum.
class ChakraGummyDebuffBallHandler : public ChakraDebuffBallHandler {
protected:
    bool HasDebuff(const KBall& ball) const override;
    void RemoveDebuffAt(float x, float y) const override;
    float ConfiguredWidth() const override;
};
