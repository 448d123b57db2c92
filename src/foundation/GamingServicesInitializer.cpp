/*
 * Starts the gaming services, waits until they have answered and then initialises the shop
 * manager.
 */
#include "foundation/GamingServicesInitializer.h"

#include <exception>
#include <stdexcept>

#include "platform/GamingServices.h"
#include "shop/ShopManager.h"

void GamingServicesInitializer::OnError(const std::string& message) {
    throw std::runtime_error(message);
}

engine::Routine GamingServicesInitializer::Initialize() {
    try {
        engine::Task<void> started = platform::GamingServices().Initialize();
        // The task's outcome is ignored, so a failed start also ends the wait below.
        started.ContinueWith([this](const engine::Task<void>&) { OnSuccess(); });
    } catch (const std::exception& e) {
        // Throws out of the routine, so the wait is not reached.
        OnError(e.what());
    }
    co_await engine::WaitUntil([this] { return gamingServicesInitialized; });
    if (ShopManager* shop = ShopManager::Instance()) shop->Init();
}
