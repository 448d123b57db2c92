#pragma once

#include <utility>

#include "gameplay/specials/shooters/ShooterData.h"

namespace CustomEventSystem {

// A shooter was bought, tried or picked in the shop.
struct ShooterBoughtMessage {
    explicit ShooterBoughtMessage(ShooterData shooterData) : shooterData(std::move(shooterData)) {}

    const ShooterData shooterData;
};

}  // namespace CustomEventSystem
