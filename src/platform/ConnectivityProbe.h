#pragma once

#include <memory>

namespace platform {

// How the internet can be reached, as the operating system reports it.
enum class Reachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// Answers at once (main thread) whether the network can be reached; never blocks on the network.
class IConnectivityProbe {
public:
    virtual ~IConnectivityProbe() = default;
    virtual Reachability reachability() = 0;
};

// The probe the game uses; until one is installed, a probe that reports the network
// unreachable, because no backend host has been configured to reach.
IConnectivityProbe& ConnectivityProbe();
// Replaces it (nullptr puts the default back).
void InstallConnectivityProbe(std::unique_ptr<IConnectivityProbe> probe);

}  // namespace platform
