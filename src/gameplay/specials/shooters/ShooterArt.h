#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "gameplay/specials/shooters/ShooterData.h"

// The pictures of a shooter: the shipped sprite at the record's resource path, or, while a
// shooter has no art of its own, a disc in the shooter's colour (grey for the unplayable look),
// so that every slot and card shows something recognisable.
class ShooterArt {
public:
    enum class Look { Colour, Grey };
    // `path` is one of the record's sprite paths.
    static engine::SpritePtr Sprite(const ShooterData& shooter, const std::string& path, Look look = Look::Colour);
    static engine::SpritePtr SelectionIcon(const ShooterData& shooter, bool playable) {
        return playable ? Sprite(shooter, shooter.shooterSelectionUIIcon)
                        : Sprite(shooter, shooter.shooterSelectionUIIconG, Look::Grey);
    }
    static engine::SpritePtr ShopCard(const ShooterData& shooter) { return Sprite(shooter, shooter.shooterShopCardVisual); }
    // The gem beside a price: the reward icon, or a pale disc without it.
    static engine::SpritePtr Gem();
    // The card's frame of a tier: gold, silver or bronze.
    static engine::Color TierColour(ShooterData::ShooterTier tier);
};
