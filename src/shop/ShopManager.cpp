#include "shop/ShopManager.h"

#include "foundation/Notifier.h"
#include "shell/KDebug.h"
#include "shell/messages/ScreenMessages.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/KSceneLoading.h"

void ShopManager::Init() {
    if (initialized_) {
        KDebug::Log("ShopManager: Init called again, ignored");
        return;
    }
    initialized_ = true;
    KDebug::Log("ShopManager: initialised");
}

// The long shop is a layout of the shop screen, which reads it when it is built.
void ShopManager::OpenShop(const Extensions::Parameters& shopParams, bool showLater, [[maybe_unused]] bool isLongShop,
                           bool goToShopScreenAnimation) {
    using CustomEventSystem::Notifier;
    using CustomEventSystem::OpenShopScreenMessage;
    const bool screenScene = KSceneLoading::IsActiveScene("HomescreenScene") || KSceneLoading::IsActiveScene("SceneMap");
    if (screenScene && Notifier::Instance().SubscriberCount<OpenShopScreenMessage>() > 0) {
        Notifier::Instance().Notify(OpenShopScreenMessage(shopParams, goToShopScreenAnimation));
        return;
    }
    auto* manager = KSingletonePopupController::Instance();
    if (!manager) return;
    if (showLater) {
        manager->ShowPopupLater(KSingletonePopupController::PopupType::ShopPopup, shopParams);
    } else {
        manager->ShowPopupNow(KSingletonePopupController::PopupType::ShopPopup, shopParams);
    }
}
