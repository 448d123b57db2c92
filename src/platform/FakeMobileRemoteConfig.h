#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/MobileRemoteConfig.h"

namespace platform {

// A scriptable remote configuration for tests. By default every call completes at once; with
// `holdReplies` the test completes the pending dependency check and fetch itself.
class FakeMobileRemoteConfig : public IMobileRemoteConfig {
public:
    bool dependenciesAvailable = true;
    bool fetchSucceeds = true;
    bool holdReplies = false;
    // What the next successful fetch brings.
    std::map<std::string, std::string> serverValues;
    // The active configuration (the service's defaults until an activation).
    std::map<std::string, std::string> activeValues;

    int dependencyChecks = 0;
    int fetches = 0;
    int activations = 0;
    std::vector<double> cacheAges;

    engine::Task<bool> CheckAndFixDependencies() override;
    engine::Task<void> Fetch(double cacheAgeSeconds) override;
    bool LastFetchSucceeded() const override { return lastFetchSucceeded_; }
    engine::Task<void> Activate() override;
    std::map<std::string, std::string> ActiveValues() const override { return activeValues; }

    // With holdReplies: completes what is pending, with the scripted outcome.
    void CompleteDependencyCheck();
    void CompleteFetch();
    bool HasPendingFetch() const { return pendingFetch_.has_value(); }

private:
    std::optional<engine::TaskCompletionSource<bool>> pendingCheck_;
    std::optional<engine::TaskCompletionSource<void>> pendingFetch_;
    std::map<std::string, std::string> fetched_;
    bool hasFetched_ = false;
    bool lastFetchSucceeded_ = false;
};

}  // namespace platform
