#pragma once

// An offer run by the remote live-ops service, held in the live-ops service's shared offer list
// while it runs.
class RemoteOffer {
public:
    virtual ~RemoteOffer() = default;
};
