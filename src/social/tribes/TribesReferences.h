#pragma once

#include <string>
#include <vector>

#include "engine/render/Sprite.h"

// The tribe art: emblems with and without a background, card backgrounds, role icons and a few
// named pictures ("default_card"). Drawn by the game itself, once, as "References/Tribes".
class TribesReferences {
public:
    static constexpr const char* ResourceName = "References/Tribes";
    struct TextImagePair {
        std::string Key;
        engine::SpritePtr Image;
    };

    TribesReferences();

    const std::vector<engine::SpritePtr>& GetSelectableIcons(bool withBackground) const;
    // Each: the table's entry at `id`, none outside 0 .. length - 1.
    engine::SpritePtr GetTribeIcon(int id) const;
    engine::SpritePtr GetTribeIconWithBackground(int id) const;
    engine::SpritePtr GetTribeCardBackground(int id) const;
    engine::SpritePtr GetTribeSmallCardBackground(int id) const;
    engine::SpritePtr GetRoleIcon(int id) const;
    engine::SpritePtr GetSprite(const std::string& key) const;

    std::vector<engine::SpritePtr> tribeIcons, tribeIconsWithBackground, tribeCardBackgrounds,
        tribeCardBackgroundsSmall, roleIcons;
    std::vector<TextImagePair> otherIcons;
};
