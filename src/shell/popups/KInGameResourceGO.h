#pragma once

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

enum class InGameResources : int32_t {
    BOOSTER1 = 0,  // superstorm
    BOOSTER2 = 1,  // thunderbolt
    BOOSTER3 = 2,  // shockwave
    GOLD = 3,
    POTION = 4,
    INFINITY_LIVES = 5,
};

// One reward of a map chest.
struct InGameResourceItem {
    InGameResources resourceType = InGameResources::GOLD;
    int32_t resourceAmount = 0;
};

// The picture, name, description and amount of one chest reward.
class KInGameResourceGO : public engine::Component {
public:
    engine::SpritePtr superstormSprite, thunderboltSprite, shockwaweSprite, infinityLivesSprite, potionSprite,
        goldSprite;
    engine::Handle<engine::Image> image;
    engine::Handle<engine::Text> amountText, titleText, descriptionText;
    engine::Handle<engine::GameObject> flyingMoney;

    void SetRewardItemData(const InGameResourceItem& item);
};
