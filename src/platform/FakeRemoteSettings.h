#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/RemoteSettings.h"

namespace platform {

// A scriptable remote settings service for tests. A fetch completes at once with
// `serverValues` unless `holdReplies` is set (then CompleteFetch ends the oldest pending one) or
// `fetchFails` is set (then nothing completes, as with no network). `throwOnFetch` makes the
// request itself throw, as a service that cannot start.
class FakeRemoteSettings : public IRemoteSettings {
public:
    engine::Json serverValues = engine::Json::object();
    bool holdReplies = false;
    bool fetchFails = false;
    std::optional<std::string> throwOnFetch;

    int fetches = 0;
    std::vector<RemoteSettingsUserAttributes> userAttributes;
    std::vector<RemoteSettingsAppAttributes> appAttributes;

    void FetchConfigs(const RemoteSettingsUserAttributes& user,
                      const RemoteSettingsAppAttributes& app) override;
    const RemoteSettingsValues& appConfig() const override { return config_; }

    // With holdReplies: completes one pending fetch with the current serverValues; false when
    // none is pending.
    bool CompleteFetch();
    int pendingFetches() const { return pending_; }

private:
    void Complete();

    RemoteSettingsValues config_;
    int pending_ = 0;
};

}  // namespace platform
