/*
 * Answers reachability queries from a settable state, counting each one.
 */
#pragma once

#include "platform/ConnectivityProbe.h"

namespace platform {

// A network whose state the test sets.
class FakeConnectivityProbe : public IConnectivityProbe {
public:
    Reachability state = Reachability::ReachableViaLocalAreaNetwork;
    int queries = 0;

    Reachability reachability() override {
        ++queries;
        return state;
    }
    void SetOnline(bool online) {
        // Chooses between two of the three states; the carrier network can only be set through
        // `state`.
        state = online ? Reachability::ReachableViaLocalAreaNetwork : Reachability::NotReachable;
    }
};

}  // namespace platform
