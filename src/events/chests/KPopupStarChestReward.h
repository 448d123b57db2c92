#pragma once

#include <optional>

#include "events/chests/KChestRewardBase.h"
#include "events/chests/SCData.h"

// Opens a star chest whose goal was met and pays it.
class KPopupStarChestReward : public KChestRewardBase {
public:
    static void RegisterTemplate();

protected:
    bool ReadChest() override;
    std::vector<Reward> ListedRewards() const override;
    engine::Animator* ChestAnimator() override;
    std::string ChestState(const char* step) const override { return std::string("StarChestReward_") + step; }
    void OnClaim() override;
    void Grant() override;

private:
    std::optional<SCData> data_;
};
