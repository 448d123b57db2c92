#pragma once

#include "gameplay/specials/chakra/ChakraDebuffBallHandler.h"

// The defrost wave: every frozen marble loses all its ice.
class ChakraFrozenDebuffBallHandler : public ChakraDebuffBallHandler {
public:
    void Awake() override;

protected:
    bool HasDebuff(const KBall& ball) const override;
    void RemoveDebuffAt(float x, float y) const override;
    float ConfiguredWidth() const override;
    void OnWaveStarted() override;

private:
    engine::Routine ChargeSound();
};
