#pragma once

#include <memory>
#include <string>

#include "engine/Result.h"
#include "platform/RemoteSettings.h"

namespace platform {

// The desktop's remote settings: one JSON object in a local file, read on a worker at every
// fetch. A missing or malformed file fails the fetch (one log line) and keeps the configuration
// that was there.
class LocalFileRemoteSettings : public IRemoteSettings {
public:
    explicit LocalFileRemoteSettings(std::string path);
    ~LocalFileRemoteSettings() override;

    void FetchConfigs(const RemoteSettingsUserAttributes& user,
                      const RemoteSettingsAppAttributes& app) override;
    const RemoteSettingsValues& appConfig() const override { return config_; }

    const std::string& path() const { return path_; }

    // The configuration a file holds, or why it holds none.
    static engine::Result<engine::Json> ReadFile(const std::string& path);

private:
    std::string path_;
    RemoteSettingsValues config_;
    // Cleared when the service goes, so a fetch that ends later touches nothing.
    std::shared_ptr<LocalFileRemoteSettings*> self_;
};

}  // namespace platform
