#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "backend/economy/PlayerInventoryItem.h"
#include "engine/DateTime.h"

// One shooter of the roster: a JSON asset in the shipped resource folder "Shooters", whose file
// name is the shooter's id ("Default", "Gun", "Defrost", "Degummy", "Ricochet").
struct ShooterData {
    enum class ShooterTier : int32_t { Gold = 0, Silver = 1, Bronze = 2 };

    std::string name;                     // the asset's name, not a member of the asset
    std::string shooterUIIcon;            // sprites, by resource path
    std::string shooterSelectionUIIcon;
    std::string shooterSelectionUIIconG;
    std::string shooterShopCardVisual;
    int32_t price = 0;                    // in gems, when bought for good; the dearest shooter has the highest
    int32_t tryoutAttempts = 0;           // levels a new inventory item of the shooter may be played
    bool hidden = false;                  // left out of the roster
    ShooterTier tier = ShooterTier::Bronze;
    bool availableAtStartup = false;      // usable without an inventory item (the default shooter)

    bool Hidden() const { return hidden; }
    int32_t ShooterAttempts() const { return tryoutAttempts; }
    int32_t Price() const { return price; }
    ShooterTier Tier() const { return tier; }

    // The shooter's model template (an InnerShooter), its power and its tutorial clip.
    std::string ShooterPath() const { return "Shooters/" + name + "/Shooter"; }
    std::string ChakraPath() const { return "Shooters/" + name + "/Chakra"; }
    std::string TutorialPath() const { return "Shooters/" + name + "/Tutorial"; }
    std::string ShooterNameLocalized() const;
    std::string ShooterDescriptionLocalized() const;

    // The shooter's inventory item, if the player has one.
    std::optional<PlayerInventoryItem> Item() const;
    // End of the try-out period (UTC): the item's creation plus the configured minutes. The
    // minimum date without an item or for one owned for good.
    engine::DateTime GetTutorialExpireTime() const;
    // End of the rental (UTC); the minimum date without an item or for one owned for good.
    engine::DateTime GetUnlimitedExpireTime() const;
    // Try-out levels left; 0 without an item or for one owned for good.
    int32_t GetUses() const;

    template <class F>
    void JsonFields(F& f) {
        f.field("shooterUIIcon", shooterUIIcon);
        f.field("shooterSelectionUIIcon", shooterSelectionUIIcon);
        f.field("shooterSelectionUIIconG", shooterSelectionUIIconG);
        f.field("shooterShopCardVisual", shooterShopCardVisual);
        f.field("price", price);
        f.field("tryoutAttempts", tryoutAttempts);
        f.field("hidden", hidden);
        f.field("tier", tier);
        f.field("availableAtStartup", availableAtStartup);
    }
};
