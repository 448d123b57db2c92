#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "backend/economy/PlayerInventoryItem.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/specials/shooters/ShooterData.h"

// One card of the shooter shop. A new shooter offers its free try, a tried one its purchase,
// an owned one is picked for the next level; every card opens the shooter's description.
class ShooterShopIcon : public engine::Component {
public:
    static constexpr const char* TemplateName = "ShooterShopIcon";
    static constexpr const char* Funnel = "shooter_shop";
    static void RegisterTemplate();
    // The shop's funnel step (EvFunnel, type "step").
    static void LogFunnel(const std::string& step);

    engine::Handle<engine::Image> shooterIcon;
    engine::Handle<engine::Text> shooterName;
    engine::Handle<engine::Image> cardTierImage;
    // The frame's colour by tier: Gold, Silver, Bronze.
    std::array<engine::Color, 3> tiers{};
    engine::Handle<engine::Button> buyButton;
    engine::Handle<engine::Button> tryButton;
    engine::Handle<engine::Button> descriptionButton;
    engine::Handle<engine::GameObject> tryOut;
    engine::Handle<engine::Text> price;
    engine::Handle<engine::Text> tryOutText;
    engine::Handle<engine::GameObject> ownedLabel;

    std::optional<PlayerInventoryItem> _shooterInventory;
    ShooterData _shooterData;

    engine::Button* BuyButton() const { return buyButton.get(); }

    enum class State { New, Tried, Owned };
    State state() const;

    // Fills the card from the shooter and the player's item of it.
    void Init(const ShooterData& shooterData);
    // The description popup over the current one; its main button buys when `buyPrice` is at
    // least 1, else picks an owned shooter, else grants the free try and picks it.
    void DescriptionOpen(bool bought, int32_t buyPrice, bool tryMod);
    void BuyShooterDirect();
    void BuyShooterChoose();
    // The shooter becomes the last used one and the level-start popup opens.
    void ShooterPicked();
    static void Pick(const ShooterData& shooter);

private:
    static void OnlyHandler(const engine::Handle<engine::Button>& button, std::function<void()> handler);
    // A handler that runs `member` with these arguments while the card still exists.
    std::function<void()> Call(void (ShooterShopIcon::*member)());
};
