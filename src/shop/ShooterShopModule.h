#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "foundation/Extensions.h"
#include "foundation/Subscription.h"
#include "foundation/messages/ShooterBoughtMessage.h"
#include "gameplay/specials/shooters/ShooterShopIcon.h"

// The shooter shop: one card per shooter that must be tried or bought, then the "coming soon"
// card; on the home screen's shooters screen and inside PopupShooterShop.
class ShooterShopModule : public engine::Component {
public:
    static constexpr const char* TemplateName = "ShooterShopModule";
    static void RegisterTemplate();

    // Where the cards go.
    engine::Handle<engine::GameObject> content;
    // Shown instead of the cards below the shooters' level.
    engine::Handle<engine::GameObject> lockedScreen;
    // The gem advertisement's place; hidden while the shop is locked.
    engine::Handle<engine::GameObject> adButtonRoot;
    std::vector<engine::Handle<ShooterShopIcon>> cards;

    // [the roster (id, record) pairs, showTutorial]: a card for each roster shooter not
    // available at start-up that has none yet, then the "coming soon" card once.
    void Initialize(const Extensions::Parameters& param);
    ShooterShopIcon* CardOf(const std::string& shooter) const;
    // The locked screen and the advertisement by the shooters' level.
    void RefreshLock();

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnShooterBought(const CustomEventSystem::ShooterBoughtMessage& message);
    engine::Handle<engine::GameObject> comingSoon_;
    CustomEventSystem::Subscription bought_;
};
