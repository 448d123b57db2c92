#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "foundation/TextImagePair.h"
#include "foundation/TextTemplatePair.h"
#include "shell/ui/SkinJson.h"
#include "events/skins/PlayerSkinItemType.h"

// One item of a heroine skin as authored in the catalogue. An item sold for real money has the
// shop product of the same id.
class PlayerSkinItem {
public:
    std::string ID;
    int32_t GoldCost = 0;
    bool IsFreeItem = false;
    bool isBonusItem = false;
    engine::SpritePtr itemIcon;
    engine::SpritePtr slotIcon;
    std::vector<TextImagePair> images;
    std::vector<TextTemplatePair> templates;
    std::vector<TextImagePair> sprites;

    template <class F>
    void JsonFields(F& f) {
        f.field("ID", ID);
        f.field("GoldCost", GoldCost);
        f.field("IsFreeItem", IsFreeItem);
        f.field("isBonusItem", isBonusItem);
        f.field("itemIcon", itemIcon);
        f.field("slotIcon", slotIcon);
        f.field("images", images);
        f.field("templates", templates);
        f.field("sprites", sprites);
    }

    // The first matching pair's picture or template; none when no pair has the key.
    engine::SpritePtr GetImage(const std::string& key) const;
    engine::SpritePtr GetSprite(const std::string& key) const;
    const std::string* GetTemplate(const std::string& key) const;
};
