#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "foundation/Reward.h"

// The reward rows of the gift popups: one row per reward, each playing its entry animation.
class GiftRewardRows {
public:
    static constexpr const char* kEntryAnimation = "DeepLinkRewardItem_in";

    // The rows made, in the order of `rewards`.
    static std::vector<engine::GameObject*> Add(engine::GameObject& root, const std::string& rowTemplate,
                                                const std::vector<Reward>& rewards);
};
