#pragma once

#include <memory>
#include <vector>

#include "foundation/Extensions.h"
#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/PersistentMonoSingleton.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shop/ShopContent.h"

// The shop manager. For now the start-up's entry into it (Init, once the gaming services have
// answered) and opening the shop. Its offer handlers, content tables and purchase and map
// subscriptions join it with the shop.
class ShopManager : public PersistentMonoSingleton<ShopManager>, public ISelfInstantiatingMonoSingleton {
public:
    // Once per process; a second call is logged and ignored.
    void Init();
    bool isInitialized() const { return initialized_; }

    // On "SceneMap" and "HomescreenScene" the shop is a screen of the scene, asked for with
    // OpenShopScreenMessage, once a shop screen listens; elsewhere, and until then, it is the
    // popup ShopPopup, queued behind the open popups when `showLater`, else shown at once.
    static void OpenShop(Extensions::Parameters shopParams, bool showLater, bool isLongShop,
                         bool goToShopScreenAnimation);

    // A popup over the shop, which stays open beneath it.
    static void OpenPopupFromShop(KSingletonePopupController::PopupType type, Extensions::Parameters parameters);

    // The special offers the shop can list; an owner that goes away drops out.
    static void AddSpecialContent(const std::shared_ptr<IShopContent>& content);
    // The live ones that are on sale now, in the order they were added.
    static std::vector<std::shared_ptr<IShopContent>> AvailableSpecialContents();
    template <class T>
    static std::shared_ptr<T> FindSpecialContent() {
        for (const auto& weak : specialContents_)
            if (auto content = std::dynamic_pointer_cast<T>(weak.lock())) return content;
        return nullptr;
    }
    static void ResetSpecialContentsForTests() { specialContents_.clear(); }

private:
    static inline std::vector<std::weak_ptr<IShopContent>> specialContents_;
    bool initialized_ = false;
};
