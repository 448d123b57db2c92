#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/Task.h"

namespace platform {

// The mobile backend's remote configuration: a key-value configuration fetched from the service
// and activated. Values are read as text. Tasks continue on the main thread.
class IMobileRemoteConfig {
public:
    virtual ~IMobileRemoteConfig() = default;

    // Checks (and where it can, fixes) what the service needs; true when it can be used.
    virtual engine::Task<bool> CheckAndFixDependencies() = 0;
    // Fetches the configuration; a cache age of 0 always asks the source. Faults when the fetch fails.
    virtual engine::Task<void> Fetch(double cacheAgeSeconds) = 0;
    // Whether the last fetch that ended succeeded.
    virtual bool LastFetchSucceeded() const = 0;
    // Makes the last fetched configuration the active one.
    virtual engine::Task<void> Activate() = 0;
    // Every key of the active configuration (the defaults until something was activated).
    virtual std::map<std::string, std::string> ActiveValues() const = 0;
};

// The service the game talks to; a LocalFileRemoteConfig on the data folder's
// "mobile_remote_config.json" until another is installed.
IMobileRemoteConfig& MobileRemoteConfig();
// Replaces the service (nullptr puts the desktop default back).
void InstallMobileRemoteConfig(std::unique_ptr<IMobileRemoteConfig> service);

}  // namespace platform
