/*
 * Sends ShooterManager's requests to open the shop to this scene's module, from Awake until
 * OnDestroy removes the callback.
 */
#include "shop/ShooterShopActivator.h"

#include "foundation/Notifier.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "shell/messages/ScreenMessages.h"

void ShooterShopActivator::Awake() {
    // Captures a handle instead of `this`, so a call finds null once the component is gone.
    ShooterManager::Instance().SetShooterShopScreen([self = handle<ShooterShopActivator>()](const auto& parameters) {
        if (ShooterShopActivator* activator = self.get()) activator->OpenShooterShopScreen(parameters);
    });
}

void ShooterShopActivator::OnDestroy() { ShooterManager::Instance().SetShooterShopScreen(nullptr); }

void ShooterShopActivator::OpenShooterShopScreen(const Extensions::Parameters& parameters) {
    // Cards first, so they are in place when the screen opens.
    if (ShooterShopModule* m = module.get()) m->Initialize(parameters);
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::OpenShooterShopScreenMessage{});
}
