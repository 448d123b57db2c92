#pragma once

#include <cstdint>

namespace CustomEventSystem {

// A gold spend was recorded.
struct GoldSpentMessage {
    explicit GoldSpentMessage(int32_t Amount) : Amount(Amount) {}

    const int32_t Amount;
};

}  // namespace CustomEventSystem
