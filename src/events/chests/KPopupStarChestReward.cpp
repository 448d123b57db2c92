#include "events/chests/KPopupStarChestReward.h"

#include "engine/Templates.h"
#include "events/chests/StarChest.h"
#include "foundation/KLocalization.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"

bool KPopupStarChestReward::ReadChest() {
    data_ = StarChest::Instance().GetEventData();
    return data_.has_value();
}

std::vector<Reward> KPopupStarChestReward::ListedRewards() const {
    return data_ && data_->reward ? data_->reward->rewardItems : std::vector<Reward>{};
}

engine::Animator* KPopupStarChestReward::ChestAnimator() {
    engine::GameObject* root = chestRoot.get();
    if (!root || root->children().empty()) return nullptr;
    return root->children().front()->GetComponent<engine::Animator>();
}

void KPopupStarChestReward::OnClaim() {
    KPlayerPrefs::SetChestsClaimedIfLessThan(5);
}

void KPopupStarChestReward::Grant() {
    if (data_) StarChest::Instance().ClaimReward(*data_, nullptr);
}

void KPopupStarChestReward::RegisterTemplate() {
    using Popups = KSingletonePopupController;
    engine::Templates::Register(std::string(Popups::PopupTypeName(Popups::PopupType::PopupStarChestReward)),
                                [](engine::GameObject& root) {
                                    auto* popup = PlainPopupPanel::MakeRoot<KPopupStarChestReward>(root);
                                    BuildLook(root, *popup, KLocalization::Get("sidebar_title_star_chest"),
                                              engine::Color::FromRGBA8(70, 120, 220));
                                });
}
