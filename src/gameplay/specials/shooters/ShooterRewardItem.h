#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/RewardItem.h"

// A reward row cell that moves a timed reward (minutes of a shooter, lives or boosters) to its
// offset layout: the icon and the time beside a time bar.
class ShooterRewardItem : public RewardItem {
public:
    static constexpr const char* TemplateName = "Utils/ShooterRewardItem";

    engine::Handle<engine::GameObject> OffsetRoot;
    engine::Handle<engine::Image> OffsetImagePlace;
    engine::Handle<engine::Text> OffsetText;
    engine::Handle<engine::GameObject> TimeBar;

    void Init(RewardType rewardType, bool shouldShow, bool overrideImg, engine::SpritePtr overrideTo) override;
    // The row in its offset layout.
    bool offsetLayout() const { return offsetLayout_; }

    // The shipped cell: RewardItem's with the offset layout hidden beside it.
    static void RegisterTemplate();

private:
    bool offsetLayout_ = false;
};
