/*
 * Hands an activated link straight to the current handler within the same call, and keeps no
 * queue.
 */
#include "platform/DeepLinkReception.h"

#include "engine/Log.h"
#include "platform/ServiceSlot.h"

namespace platform {

void DesktopDeepLinkReception::Activate(const std::string& link) {
    // Calling an empty std::function throws, so this case ends here; the link is logged but not
    // kept for a later handler.
    if (!handler_) {
        engine::Log::Info("Deep link activated with nobody listening: " + link);
        return;
    }
    handler_(link);
}

namespace {
std::unique_ptr<IDeepLinkReception> MakeDesktop() { return std::make_unique<DesktopDeepLinkReception>(); }
using Slot = ServiceSlot<IDeepLinkReception, &MakeDesktop>;
}  // namespace

IDeepLinkReception& DeepLinkReception() { return Slot::Get(); }

void InstallDeepLinkReception(std::unique_ptr<IDeepLinkReception> reception) { Slot::Install(std::move(reception)); }

}  // namespace platform
