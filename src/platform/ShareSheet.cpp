/*
 * Holds the one share sheet in use, with a desktop default that just logs the path.
 */
#include "platform/ShareSheet.h"

#include "engine/Log.h"
#include "platform/ServiceSlot.h"

namespace platform {

void DesktopShareSheet::ShareImage(const std::string& path) {
    engine::Log::Info("No share sheet on this platform: " + path + " is not shared");
}

namespace {
std::unique_ptr<IShareSheet> MakeDesktop() { return std::make_unique<DesktopShareSheet>(); }
using Slot = ServiceSlot<IShareSheet, &MakeDesktop>;
}  // namespace

IShareSheet& ShareSheet() { return Slot::Get(); }

// Destroys the current sheet, so fetch ShareSheet() again after this instead of keeping an older
// reference.
void InstallShareSheet(std::unique_ptr<IShareSheet> sheet) { Slot::Install(std::move(sheet)); }

}  // namespace platform
