#pragma once

#include <cstdint>

namespace CustomEventSystem {

// Gems were collected in the level.
struct GemsCollectedMessage {
    explicit GemsCollectedMessage(int32_t Amount) : Amount(Amount) {}

    const int32_t Amount;
};

}  // namespace CustomEventSystem
