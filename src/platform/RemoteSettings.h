#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/RemoteSettingsValues.h"

namespace platform {

// The attribute records a fetch passes to the service (the game sends them empty).
struct RemoteSettingsUserAttributes {
    int32_t Version = 0;
};
struct RemoteSettingsAppAttributes {
    int32_t Version = 0;
};

// What the fetch-completed event carries: where the configuration came from.
struct RemoteSettingsResponse {
    enum class Origin : int32_t { Remote = 0, Cached = 1 };
    Origin origin = Origin::Remote;
};

// The engine vendor's remote settings service. A fetch runs inside the service; when one
// completes, the application configuration holds what it brought and the fetch-completed event
// is raised on the main thread. A fetch that fails raises nothing and leaves the configuration
// as it was.
class IRemoteSettings {
public:
    using FetchCompletedHandler = std::function<void(const RemoteSettingsResponse&)>;

    virtual ~IRemoteSettings() = default;

    virtual void FetchConfigs(const RemoteSettingsUserAttributes& user,
                              const RemoteSettingsAppAttributes& app) = 0;
    // The application configuration of the last completed fetch (empty before one).
    virtual const RemoteSettingsValues& appConfig() const = 0;

    // Returns the token that RemoveFetchCompleted takes.
    int AddFetchCompleted(FetchCompletedHandler handler);
    void RemoveFetchCompleted(int token);
    size_t FetchCompletedCount() const { return handlers_.size(); }

protected:
    // Calls the handlers on a copy of the list, so one may unsubscribe while it runs.
    void RaiseFetchCompleted(const RemoteSettingsResponse& response);

private:
    std::map<int, FetchCompletedHandler> handlers_;
    int nextToken_ = 1;
};

// The service the game talks to: a LocalFileRemoteSettings on the data folder's
// "remote_settings.json" until another is installed.
IRemoteSettings& RemoteSettings();
// Replaces the service (nullptr puts the desktop default back).
void InstallRemoteSettings(std::unique_ptr<IRemoteSettings> service);

}  // namespace platform
