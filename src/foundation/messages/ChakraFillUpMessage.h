#pragma once

#include <cstdint>

namespace CustomEventSystem {

// A scored burst feeds the chakra meter.
struct ChakraFillUpMessage {
    explicit ChakraFillUpMessage(int32_t byAmount) : byAmount(byAmount) {}

    const int32_t byAmount;  // marbles whose burst feeds the meter
};

}  // namespace CustomEventSystem
