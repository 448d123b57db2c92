#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/MobileRemoteConfig.h"

namespace platform {

// The desktop's remote configuration: a JSON object in a local file, read on every fetch.
// String values are taken as they stand, other values as their JSON text ("true", "12", "1.5").
// A missing or malformed file fails the fetch and leaves the active configuration as it was.
class LocalFileRemoteConfig : public IMobileRemoteConfig {
public:
    explicit LocalFileRemoteConfig(std::string path, std::map<std::string, std::string> defaults = {});

    engine::Task<bool> CheckAndFixDependencies() override;
    engine::Task<void> Fetch(double cacheAgeSeconds) override;
    bool LastFetchSucceeded() const override;
    engine::Task<void> Activate() override;
    std::map<std::string, std::string> ActiveValues() const override;

    const std::string& path() const { return path_; }

    // Reads a configuration file; throws std::runtime_error naming the fault.
    static std::map<std::string, std::string> ReadFile(const std::string& path);

private:
    // Shared with a fetch still running on a worker, so replacing the service mid-fetch is safe.
    struct State {
        std::mutex mutex;
        std::map<std::string, std::string> active;
        std::map<std::string, std::string> fetched;
        bool hasFetched = false;
        bool lastFetchSucceeded = false;
    };
    std::string path_;
    std::shared_ptr<State> state_;
};

}  // namespace platform
