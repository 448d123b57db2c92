#pragma once

namespace CustomEventSystem {

// A shooter was selected.
struct ShooterSelectedMessage {
    explicit ShooterSelectedMessage(bool premium) : premium(premium) {}

    const bool premium;  // it is not "Default"
};

}  // namespace CustomEventSystem
