/*
 * Records fetch requests and completes them with serverValues, either inside FetchConfigs or later
 * through CompleteFetch.
 */
#include "platform/FakeRemoteSettings.h"

#include <stdexcept>

namespace platform {

void FakeRemoteSettings::FetchConfigs(const RemoteSettingsUserAttributes& user,
                                      const RemoteSettingsAppAttributes& app) {
    // Thrown before anything is recorded, so a refused request does not count as a fetch.
    if (throwOnFetch) throw std::runtime_error(*throwOnFetch);
    ++fetches;
    userAttributes.push_back(user);
    appAttributes.push_back(app);
    if (fetchFails) return;
    if (holdReplies) {
        ++pending_;
        return;
    }
    Complete();
}

bool FakeRemoteSettings::CompleteFetch() {
    if (pending_ == 0) return false;
    --pending_;
    Complete();
    return true;
}

void FakeRemoteSettings::Complete() {
    // Stored before the event is raised, so a listener reading appConfig() sees the new values.
    config_ = RemoteSettingsValues(serverValues);
    RaiseFetchCompleted(RemoteSettingsResponse{});
}

}  // namespace platform
