#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Reward.h"

// One reward row: the kind's icon, its localised name and the amount.
class KTCRewardItem : public engine::Component {
public:
    static constexpr const char* TemplateName = "KTCRewardItem";

    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> rewardName;
    engine::Handle<engine::Text> amount;

    // Plays the row's entry animation when it has an animator.
    void SetRewardItemData(const Reward& reward);

    // The text key of the kind's name; empty for `none`. In the arena unlimited lives are clovers.
    static std::string NameKey(RewardType type);
    // "x" and the amount; unlimited lives in minutes below an hour, else in whole hours.
    static std::string AmountText(const Reward& reward);

    // The shipped row: icon, name and amount side by side.
    static void RegisterTemplate();
};
