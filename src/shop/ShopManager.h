#pragma once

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

private:
    bool initialized_ = false;
};
