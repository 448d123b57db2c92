/*
 * Gives callers one shared remote configuration service through a slot, whose factory builds the
 * file-backed default.
 */
#include "platform/MobileRemoteConfig.h"

#include "engine/Paths.h"
#include "platform/LocalFileRemoteConfig.h"
#include "platform/ServiceSlot.h"

namespace platform {

namespace {
std::unique_ptr<IMobileRemoteConfig> MakeDesktop() {
    // No defaults are passed, so ActiveValues stays empty until a fetch has succeeded and been
    // activated.
    return std::make_unique<LocalFileRemoteConfig>(engine::Paths::DataFolder() +
                                                   "/mobile_remote_config.json");
}
using Slot = ServiceSlot<IMobileRemoteConfig, &MakeDesktop>;
}  // namespace

IMobileRemoteConfig& MobileRemoteConfig() {
    return Slot::Get();
}

void InstallMobileRemoteConfig(std::unique_ptr<IMobileRemoteConfig> service) {
    Slot::Install(std::move(service));
}

}  // namespace platform
