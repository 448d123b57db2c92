#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "foundation/Extensions.h"
#include "shop/ShooterShopModule.h"

// The shooter shop screen of a scene: while it exists, ShooterManager opens the shop here
// instead of in a popup.
class ShooterShopActivator : public engine::Component {
public:
    engine::Handle<ShooterShopModule> module;

    void Awake() override;
    void OnDestroy() override;
    // [the roster, showTutorial]: the cards, and the screen brought into view.
    void OpenShooterShopScreen(const Extensions::Parameters& parameters);
};
