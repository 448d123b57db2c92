#pragma once

// An offer run by the remote live-ops service, held in the live-ops service's shared offer list
// while it runs.
class RemoteOffer {
public:
    virtual ~RemoteOffer() = default;
    // Gives back what the offer holds (its views, its timers) once it left the list.
    virtual void Release() {}
    // The first-purchase pack, which the welcome-pack clearing removes.
    virtual bool IsWelcomePack() const { return false; }
};
