#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/ConnectivityProbe.h"

namespace platform {

// Reachability of the backend: whether a TCP connection to its host opens. Checks run on the
// worker pool at most once per `interval`; reachability() answers the last result at once
// (NotReachable until the first check has ended).
class HostConnectivityProbe : public IConnectivityProbe {
public:
    struct Endpoint {
        std::string host;
        std::string port;
    };

    HostConnectivityProbe(std::string host, std::string port,
                          std::chrono::milliseconds interval = std::chrono::milliseconds(1000),
                          std::chrono::milliseconds timeout = std::chrono::milliseconds(2000));
    ~HostConnectivityProbe() override;

    // "https://api.example.org:8443/path" -> host and port (80 or 443 by default); nullopt when
    // the address names no host.
    static std::optional<Endpoint> ParseUrl(const std::string& url);
    // A probe for the backend's base address; one that is never reachable when the address is
    // empty or has no host.
    static std::unique_ptr<IConnectivityProbe> ForUrl(const std::string& url);

    Reachability reachability() override;

    // One check, on the calling thread: whether a connection opens within the timeout.
    static bool CanConnect(const std::string& host, const std::string& port,
                           std::chrono::milliseconds timeout);

private:
    struct Shared {
        std::mutex mutex;
        Reachability last = Reachability::NotReachable;
        bool running = false;
        std::chrono::steady_clock::time_point started{};
        bool everStarted = false;
    };
    void StartCheckIfDue();

    std::string host_, port_;
    std::chrono::milliseconds interval_, timeout_;
    std::shared_ptr<Shared> shared_;
};

// A network that is never reachable (no backend configured).
class OfflineConnectivityProbe : public IConnectivityProbe {
public:
    Reachability reachability() override { return Reachability::NotReachable; }
};

}  // namespace platform
