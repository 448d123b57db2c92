#pragma once

#include "events/chests/CCData.h"
#include "events/chests/CharmedChest.h"
#include "events/chests/KChestRewardOf.h"

// Opens a charmed chest whose goal was met and pays it.
class KPopupCharmedChestReward : public KChestRewardOf<CharmedChest, CCData> {
public:
    static void RegisterTemplate();

protected:
    engine::Animator* ChestAnimator() override;
    std::string ChestState(const char* step) const override {
        return std::string("CharmedChestReward_") + step;
    }
};
