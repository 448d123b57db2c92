/*
 * Opens the shop as a screen where one is listening and as a popup elsewhere, and keeps the list
 * of special offers. The offers are held weakly: whoever adds one must keep it alive, and a
 * released one no longer appears among the available contents.
 */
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

void ShopManager::OpenShop(Extensions::Parameters shopParams, bool showLater, bool isLongShop,
                           bool goToShopScreenAnimation) {
    // Until a shop screen listens there, the popup serves on those scenes too, so the shop opens.
    const bool screenScene = KSceneLoading::IsActiveScene("SceneMap") || KSceneLoading::IsActiveScene("HomescreenScene");
    if (screenScene &&
        CustomEventSystem::Notifier::Instance().SubscriberCount<CustomEventSystem::OpenShopScreenMessage>() > 0) {
        // The message goes out at once; showLater counts only for the popup below.
        CustomEventSystem::Notifier::Instance().Notify(
            CustomEventSystem::OpenShopScreenMessage(std::move(shopParams), goToShopScreenAnimation));
        return;
    }
    (void)isLongShop;  // the long layout comes with the shop popup's template
    auto* popups = KSingletonePopupController::Instance();
    // Without a popup controller the request is dropped.
    if (!popups) return;
    if (showLater)
        popups->ShowPopupLater(KSingletonePopupController::PopupType::ShopPopup, std::move(shopParams), true);
    else
        popups->ShowPopupNow(KSingletonePopupController::PopupType::ShopPopup, std::move(shopParams), true);
}

void ShopManager::OpenPopupFromShop(KSingletonePopupController::PopupType type, Extensions::Parameters parameters) {
    if (auto* popups = KSingletonePopupController::Instance()) popups->ShowPopupOver(type, std::move(parameters));
}

void ShopManager::AddSpecialContent(const std::shared_ptr<IShopContent>& content) {
    if (!content) return;
    // Released entries are swept out on each add, so they do not pile up. A content added twice is
    // listed twice.
    std::erase_if(specialContents_, [](const std::weak_ptr<IShopContent>& weak) { return weak.expired(); });
    specialContents_.push_back(content);
}

std::vector<std::shared_ptr<IShopContent>> ShopManager::AvailableSpecialContents() {
    std::vector<std::shared_ptr<IShopContent>> available;
    // Locking makes the result a shared owner, so each content stays alive while the caller holds
    // the list. The order is that of adding.
    for (const auto& weak : specialContents_)
        if (auto content = weak.lock(); content && content->IsAvailable()) available.push_back(std::move(content));
    return available;
}
