/*
 * Ties the reward popup's steps to one chest type: ReadChest keeps the chest's record in data_,
 * ListedRewards lists from it and Grant pays from it. ReadChest has to come first, since with
 * data_ empty the list is empty and Grant does nothing.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Templates.h"
#include "events/chests/KChestRewardBase.h"
#include "shell/popups/KSingletonePopupController.h"
#include "foundation/KLocalization.h"
#include "shell/popups/PlainPopupPanel.h"

// A reward popup of one chest event: reads that chest's record and pays through it.
template <class Chest, class Data>
class KChestRewardOf : public KChestRewardBase {
protected:
    bool ReadChest() override {
        data_ = Chest::Instance().GetEventData();
        return data_.has_value();
    }
    std::vector<Reward> ListedRewards() const override {
        return data_ && data_->reward ? data_->reward->rewardItems : std::vector<Reward>{};
    }
    void Grant() override {
        if (data_) Chest::Instance().ClaimReward(*data_, nullptr);
    }

    // titleKey is kept as a bare pointer and translated when the template is built, so it must
    // outlive the registration; a string literal does.
    template <class Popup>
    static void Register(KSingletonePopupController::PopupType type, const char* titleKey, engine::Color chest) {
        engine::Templates::Register(std::string(KSingletonePopupController::PopupTypeName(type)),
                                    [titleKey, chest](engine::GameObject& root) {
                                        auto* popup = PlainPopupPanel::MakeRoot<Popup>(root);
                                        BuildLook(root, *popup, KLocalization::Get(titleKey), chest);
                                    });
    }

    std::optional<Data> data_;
};
