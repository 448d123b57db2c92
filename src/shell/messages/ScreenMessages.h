#pragma once

#include <memory>

#include "foundation/Extensions.h"

struct ShooterData;

namespace CustomEventSystem {

// The home screen's navigation changed tabs.
struct ChangeScreenMessage {
    int SceneFromIndex = 0;
    int SceneToIndex = 0;
};

// The shop asks to be shown: the navigation goes to its tab unless it is open.
struct GoToShopAnimation {};

// The shooter shop asks to be shown.
struct OpenShooterShopScreenMessage {};

// The shop manager opens the shop screen with its parameters.
struct OpenShopScreenMessage {
    OpenShopScreenMessage(Extensions::Parameters param, bool goToShopScreenAnimation)
        : Param(std::move(param)), GoToShopScreenAnimation(goToShopScreenAnimation) {}
    const Extensions::Parameters Param;
    const bool GoToShopScreenAnimation;
};

// A package or offer of the shop was granted.
struct ShopOfferPackagePurchasedMessage {};

// A live-ops offer ended.
struct OfferEndedMessage {};

}  // namespace CustomEventSystem
