#pragma once

namespace CustomEventSystem {

// The chakra charge effect is to play.
struct ChakraGiveChargeEffectMessage {
    explicit ChakraGiveChargeEffectMessage(bool onlyVisual) : onlyVisual(onlyVisual) {}

    const bool onlyVisual;  // play it without changing the meter
};

}  // namespace CustomEventSystem
