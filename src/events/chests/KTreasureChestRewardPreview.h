#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Reward.h"
#include "ranking/KArenaData.h"

// One reward shown above an arena chest while it is previewed; it goes by itself after
// `lifetime` seconds.
class KTreasureChestRewardPreview : public engine::Component {
public:
    static constexpr const char* TemplateName = "KTreasureChestRewardPreview";

    engine::Handle<engine::Image> rewardImage;
    engine::Handle<engine::Text> amountText;
    engine::SpritePtr superstorm, thunderbolt, shockwave, potion, infiniteLives, infiniteLivesArena, gold, life;
    // Negative: stays until destroyed by someone else.
    float lifetime = -1;

    void Start() override;
    // Kinds without a picture here leave the image and the text as they were.
    void SetReward(const Reward& reward, KArenaData::TCTtype chestType);

    // Picture and amount side by side; the sprites come from the shipped reward icons.
    static void RegisterTemplate();

private:
    engine::Routine DestroyAfter(float seconds);
};
