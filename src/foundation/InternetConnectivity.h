#pragma once

#include <optional>

#include "engine/Routine.h"

// Whether the game can reach the internet, and the poll that announces changes on the bus.
class InternetConnectivity {
public:
    // True on the web build; otherwise whether the platform reports the network reachable.
    static bool Check();
    // Starts the poll on the shared routine host: about one second after this call, and then
    // each second, it checks the network and posts InternetConnectivityChangedMessage on the
    // first check and whenever the state differs from the last one posted. A second call while
    // the poll runs does nothing.
    static void Init();

    // The state last posted; empty before the first poll.
    static std::optional<bool> previousState();
    // Stops the poll and forgets the state (tests).
    static void ResetForTests();

private:
    static engine::Routine Poll();
};
