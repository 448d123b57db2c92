#pragma once

#include "foundation/Extensions.h"
#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/PersistentMonoSingleton.h"

// The shop manager. For now the start-up's entry into it: Init, once the gaming services have
// answered. Its offer handlers, content tables and purchase and map subscriptions join it with
// the shop.
class ShopManager : public PersistentMonoSingleton<ShopManager>, public ISelfInstantiatingMonoSingleton {
public:
    // Once per process; a second call is logged and ignored.
    void Init();
    bool isInitialized() const { return initialized_; }

    // Opens the shop: on the home and map scenes the shop screen, told through
    // OpenShopScreenMessage; elsewhere, or while no shop screen listens, the ShopPopup (queued
    // last when showLater). shopParams: [origin text such as "Map", contextual type].
    static void OpenShop(const Extensions::Parameters& shopParams, bool showLater, bool isLongShop,
                         bool goToShopScreenAnimation);

private:
    bool initialized_ = false;
};
