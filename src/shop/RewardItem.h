#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Reward.h"
#include "foundation/RewardType.h"

// One reward cell: the reward type's icon with an optional count.
class RewardItem : public engine::Component {
public:
    static constexpr const char* TemplateName = "Utils/RewardItem";

    engine::Handle<engine::Image> image;
    engine::Handle<engine::Text> countText;
    engine::Handle<engine::Text> operatorText;  // optional: the "x" or "+" before the count

    RewardType rewardType() const { return rewardType_; }
    // The type's icon, or `overrideTo` when `overrideImg`; the count starts hidden.
    virtual void Init(RewardType rewardType, bool shouldShow, bool overrideImg, engine::SpritePtr overrideTo);
    // The reward's icon (a skin item's own icon within `skinId`, none when that skin is not
    // shipped) and its amount, timed kinds as a duration. A collected cell is drawn faded with
    // its check mark; without `playAnimation` the cell appears at once.
    void Init(const Reward& reward, const std::string& skinId, bool overrideImg, engine::SpritePtr overrideTo,
              bool markAsCollected, bool playAnimation);
    void SetCount(const std::string& text);
    void HideCount();
    bool collected() const { return collected_; }
    void Hide();

    // The shipped cell: an icon above a count.
    static void RegisterTemplate();

private:
    RewardType rewardType_ = RewardType::none;
    bool collected_ = false;
};
