#include "shop/ShopManager.h"

#include "shell/KDebug.h"

void ShopManager::Init() {
    if (initialized_) {
        KDebug::Log("ShopManager: Init called again, ignored");
        return;
    }
    initialized_ = true;
    KDebug::Log("ShopManager: initialised");
}
