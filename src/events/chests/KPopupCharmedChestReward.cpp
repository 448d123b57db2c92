#include "events/chests/KPopupCharmedChestReward.h"

#include "engine/Templates.h"
#include "events/chests/CharmedChest.h"
#include "foundation/KLocalization.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"

bool KPopupCharmedChestReward::ReadChest() {
    data_ = CharmedChest::Instance().GetEventData();
    return data_.has_value();
}

std::vector<Reward> KPopupCharmedChestReward::ListedRewards() const {
    return data_ && data_->reward ? data_->reward->rewardItems : std::vector<Reward>{};
}

engine::Animator* KPopupCharmedChestReward::ChestAnimator() {
    engine::GameObject* root = chestRoot.get();
    return root ? root->GetComponentInChildren<engine::Animator>() : nullptr;
}

void KPopupCharmedChestReward::Grant() {
    if (data_) CharmedChest::Instance().ClaimReward(*data_, nullptr);
}

void KPopupCharmedChestReward::RegisterTemplate() {
    using Popups = KSingletonePopupController;
    engine::Templates::Register(
        std::string(Popups::PopupTypeName(Popups::PopupType::PopupCharmedChestReward)),
        [](engine::GameObject& root) {
            auto* popup = PlainPopupPanel::MakeRoot<KPopupCharmedChestReward>(root);
            BuildLook(root, *popup, KLocalization::Get("sidebar_title_charmed_chest"),
                      engine::Color::FromRGBA8(220, 90, 200));
        });
}
