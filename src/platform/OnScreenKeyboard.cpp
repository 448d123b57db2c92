#include "platform/OnScreenKeyboard.h"

#include "engine/Log.h"
#include "platform/ServiceSlot.h"

namespace platform {

void DesktopOnScreenKeyboard::Open(const std::string& /*text*/, KeyboardType type) {
    // The text itself stays out of the log: it may be the player's name.
    engine::Log::Debug("On-screen keyboard: type " + std::to_string(static_cast<int32_t>(type)));
}

namespace {
std::unique_ptr<IOnScreenKeyboard> MakeDesktop() {
    return std::make_unique<DesktopOnScreenKeyboard>();
}
using Slot = ServiceSlot<IOnScreenKeyboard, &MakeDesktop>;
}  // namespace

IOnScreenKeyboard& OnScreenKeyboard() {
    return Slot::Get();
}

void InstallOnScreenKeyboard(std::unique_ptr<IOnScreenKeyboard> keyboard) {
    Slot::Install(std::move(keyboard));
}

}  // namespace platform
