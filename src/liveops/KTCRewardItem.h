#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Reward.h"

// One reward row: the kind's icon, its localised name and the amount as "x" and the number.
class KTCRewardItem : public engine::Component {
public:
    static constexpr const char* TemplateName = "KTCRewardItem";

    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> rewardName;
    engine::Handle<engine::Text> amount;

    void SetRewardItemData(const Reward& reward);

    // The shipped row: icon, name and amount side by side.
    static void RegisterTemplate();
};
