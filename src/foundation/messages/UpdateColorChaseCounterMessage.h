#pragma once

#include <cstdint>

namespace CustomEventSystem {

// A marble of the chase colour was destroyed.
struct UpdateColorChaseCounterMessage {
    explicit UpdateColorChaseCounterMessage(int32_t newCount) : newCount(newCount) {}

    const int32_t newCount;  // destroyed in this level so far
};

}  // namespace CustomEventSystem
