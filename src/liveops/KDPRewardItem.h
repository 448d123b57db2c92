#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "liveops/KDailyPrizeData.h"

// The older reward cell (the ranking's reward popup): a picture by kind, the kind's name, and
// either an amount or a time in minutes.
class KDPRewardItem : public engine::Component {
public:
    static constexpr const char* TemplateName = "KDPRewardItem";
    // The boosters' pictures are drawn larger than the cell's other pictures.
    static constexpr float kBoosterPictureSize = 230;

    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> amountText;
    engine::Handle<engine::Text> timeText;
    engine::Handle<engine::Text> nameText;
    // The cell's own pictures.
    engine::SpritePtr thunderboltSprite;
    engine::SpritePtr shockwaveSprite;
    engine::SpritePtr goldSprite;
    engine::SpritePtr potionSprite;
    engine::SpritePtr infiniteLivesSprite;

    void SetRewardItemData(const KDailyPrizeData::DPRewardItem& item);

    static void RegisterTemplate();
};
