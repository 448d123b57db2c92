#pragma once

namespace CustomEventSystem {

// Posted by the connectivity poll when the online state changes (and once at its first poll).
struct InternetConnectivityChangedMessage {
    explicit InternetConnectivityChangedMessage(bool newState) : newState(newState) {}

    const bool newState;  // true when the internet is reachable
};

}  // namespace CustomEventSystem
