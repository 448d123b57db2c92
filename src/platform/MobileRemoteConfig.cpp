#include "platform/MobileRemoteConfig.h"

#include "engine/Paths.h"
#include "platform/LocalFileRemoteConfig.h"

namespace platform {

namespace {
std::unique_ptr<IMobileRemoteConfig>& Slot() {
    static std::unique_ptr<IMobileRemoteConfig> service;
    return service;
}
}  // namespace

IMobileRemoteConfig& MobileRemoteConfig() {
    auto& service = Slot();
    if (!service)
        service = std::make_unique<LocalFileRemoteConfig>(engine::Paths::DataFolder() +
                                                          "/mobile_remote_config.json");
    return *service;
}

void InstallMobileRemoteConfig(std::unique_ptr<IMobileRemoteConfig> service) {
    Slot() = std::move(service);
}

}  // namespace platform
