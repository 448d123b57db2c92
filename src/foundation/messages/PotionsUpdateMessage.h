#pragma once

#include <cstdint>

namespace CustomEventSystem {

// The player's potions changed.
struct PotionsUpdateMessage {
    explicit PotionsUpdateMessage(int32_t PotionsAmount) : PotionsAmount(PotionsAmount) {}

    const int32_t PotionsAmount;  // the count after the change
};

}  // namespace CustomEventSystem
