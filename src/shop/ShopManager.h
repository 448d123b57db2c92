#pragma once

#include "foundation/Extensions.h"
#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/PersistentMonoSingleton.h"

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

private:
    bool initialized_ = false;
};
