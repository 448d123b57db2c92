#pragma once

namespace CustomEventSystem {

// The chakra meter is to be filled to a level.
struct ChakraFillUpToMessage {
    ChakraFillUpToMessage(float toAmount, bool isInitialFill)
        : toAmount(toAmount), isInitialFill(isInitialFill) {}

    const float toAmount;      // the meter level, 0 to 1
    const bool isInitialFill;  // filled at level start
};

}  // namespace CustomEventSystem
