/*
 * Keeps a sprite for each reward type beside the widgets that show it, so one component can
 * present any of the types SetRewardItemData handles.
 */
#pragma once

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/InGameResourceItem.h"

// The picture, name, description and amount of one chest reward.
class KInGameResourceGO : public engine::Component {
public:
    engine::SpritePtr superstormSprite, thunderboltSprite, shockwaweSprite, infinityLivesSprite, potionSprite,
        goldSprite;
    // These handles may be empty; SetRewardItemData checks each one before using it.
    engine::Handle<engine::Image> image;
    engine::Handle<engine::Text> amountText, titleText, descriptionText;
    engine::Handle<engine::GameObject> flyingMoney;

    void SetRewardItemData(const InGameResourceItem& item);
};
