#pragma once

#include "engine/Handle.h"
#include "shell/popups/PopupBase.h"
#include "shop/ShooterShopModule.h"

// The shooter shop where it has no screen of its own.
class PopupShooterShop : public PopupBase {
public:
    static void RegisterTemplate();

    engine::Handle<ShooterShopModule> shooterShopModule;

    PopupType popupType() const override { return PopupType::PopupShooterShop; }
    // [the roster, showTutorial], handed to the shop module.
    void OnShow(const Parameters& params) override;
};
