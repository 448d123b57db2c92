#pragma once

#include <optional>

#include "events/chests/CCData.h"
#include "events/chests/KChestRewardBase.h"

// Opens a charmed chest whose goal was met and pays it.
class KPopupCharmedChestReward : public KChestRewardBase {
public:
    static void RegisterTemplate();

protected:
    bool ReadChest() override;
    std::vector<Reward> ListedRewards() const override;
    engine::Animator* ChestAnimator() override;
    std::string ChestState(const char* step) const override {
        return std::string("CharmedChestReward_") + step;
    }

    void Grant() override;

private:
    std::optional<CCData> data_;
};
