#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "shell/popups/KPopup.h"

// The garden chest: it opens, shows what it held and pays it. Parameters: [0] the rewards'
// catalogue names ("gold", "booster1" .. "booster3", "potion", "infinitylives"), [1] their counts.
class KPopupGardenReward : public KPopup {
public:
    std::vector<std::string> rewardsList;
    std::vector<int32_t> countsList;
    engine::Handle<engine::GameObject> rootRewards;
    std::string rewardCellTemplate = "KTCRewardItem";

    void OnShow(const Parameters& params) override;
    void Hide() override;

    // Grants the rewards once, reports them and saves.
    void AddReward(const std::vector<std::string>& names, const std::vector<int32_t>& counts);
    // One reward cell per reward.
    void SetPicture(const std::vector<std::string>& names, const std::vector<int32_t>& counts);

    static void RegisterTemplate();

private:
    bool granted_ = false;
};
