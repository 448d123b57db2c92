/*
 * Gives the game its gaming services through one slot, whose default is the desktop implementation
 * that completes Initialize at once.
 */
#include "platform/GamingServices.h"

#include "platform/ServiceSlot.h"

namespace platform {

namespace {
std::unique_ptr<IGamingServices> MakeDesktop() {
    return std::make_unique<DesktopGamingServices>();
}
using Slot = ServiceSlot<IGamingServices, &MakeDesktop>;
}  // namespace

IGamingServices& GamingServices() {
    return Slot::Get();
}

void InstallGamingServices(std::unique_ptr<IGamingServices> services) {
    Slot::Install(std::move(services));
}

}  // namespace platform
