/*
 * Plays a remote configuration whose values move in two steps: a completed fetch copies
 * serverValues to fetched_, and Activate copies those to activeValues.
 */
#include "platform/FakeMobileRemoteConfig.h"

namespace platform {

engine::Task<bool> FakeMobileRemoteConfig::CheckAndFixDependencies() {
    ++dependencyChecks;
    pendingCheck_.emplace();
    // The task is taken first because completing the check resets the source.
    auto task = pendingCheck_->task();
    if (!holdReplies) CompleteDependencyCheck();
    return task;
}

void FakeMobileRemoteConfig::CompleteDependencyCheck() {
    if (!pendingCheck_) return;
    pendingCheck_->SetResult(dependenciesAvailable);
    pendingCheck_.reset();
}

engine::Task<void> FakeMobileRemoteConfig::Fetch(double cacheAgeSeconds) {
    ++fetches;
    cacheAges.push_back(cacheAgeSeconds);
    pendingFetch_.emplace();
    auto task = pendingFetch_->task();
    if (!holdReplies) CompleteFetch();
    return task;
}

void FakeMobileRemoteConfig::CompleteFetch() {
    if (!pendingFetch_) return;
    // The outcome is read on completion, so a test can still change it while the fetch is held.
    lastFetchSucceeded_ = fetchSucceeds;
    if (fetchSucceeds) {
        fetched_ = serverValues;
        hasFetched_ = true;
        pendingFetch_->SetResult();
    } else {
        pendingFetch_->SetError("fetch failed");
    }
    pendingFetch_.reset();
}

engine::Task<void> FakeMobileRemoteConfig::Activate() {
    ++activations;
    // After a failed fetch the values of an earlier successful one are still activated; with none,
    // activeValues stays as it was.
    if (hasFetched_) activeValues = fetched_;
    return engine::Task<void>::FromResult(std::monostate{});
}

}  // namespace platform
