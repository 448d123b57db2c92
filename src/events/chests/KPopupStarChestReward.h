#pragma once

#include "events/chests/KChestRewardOf.h"
#include "events/chests/SCData.h"
#include "events/chests/StarChest.h"

// Opens a star chest whose goal was met and pays it.
class KPopupStarChestReward : public KChestRewardOf<StarChest, SCData> {
public:
    static void RegisterTemplate();

protected:
    engine::Animator* ChestAnimator() override;
    std::string ChestState(const char* step) const override { return std::string("StarChestReward_") + step; }
    void OnClaim() override;
};
