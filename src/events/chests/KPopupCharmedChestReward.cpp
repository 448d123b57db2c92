/*
 * Finds the charmed chest's animator for the shared reward steps and registers the popup's
 * template under its title and colour.
 */
#include "events/chests/KPopupCharmedChestReward.h"

#include "foundation/KLocalization.h"

// Null when there is no chest; the callers then skip its animations.
engine::Animator* KPopupCharmedChestReward::ChestAnimator() {
    engine::GameObject* root = chestRoot.get();
    return root ? root->GetComponentInChildren<engine::Animator>() : nullptr;
}

void KPopupCharmedChestReward::RegisterTemplate() {
    Register<KPopupCharmedChestReward>(KSingletonePopupController::PopupType::PopupCharmedChestReward,
                                       "sidebar_title_charmed_chest", engine::Color::FromRGBA8(220, 90, 200));
}
