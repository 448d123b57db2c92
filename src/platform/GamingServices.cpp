#include "platform/GamingServices.h"

namespace platform {

namespace {

std::unique_ptr<IGamingServices>& Slot() {
    static std::unique_ptr<IGamingServices> services;
    return services;
}

}  // namespace

IGamingServices& GamingServices() {
    auto& services = Slot();
    if (!services) services = std::make_unique<DesktopGamingServices>();
    return *services;
}

void InstallGamingServices(std::unique_ptr<IGamingServices> services) {
    Slot() = std::move(services);
}

}  // namespace platform
