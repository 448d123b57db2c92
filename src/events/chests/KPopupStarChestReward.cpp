/*
 * Supplies the star chest's part of the shared reward popup: its animator, its claim record and
 * its template.
 */
#include "events/chests/KPopupStarChestReward.h"

#include "foundation/KLocalization.h"
#include "player/KPlayerPrefs.h"

// Takes the first child of the chest root as the chest, so nothing else may be put before it.
engine::Animator* KPopupStarChestReward::ChestAnimator() {
    engine::GameObject* root = chestRoot.get();
    if (!root || root->children().empty()) return nullptr;
    return root->children().front()->GetComponent<engine::Animator>();
}

void KPopupStarChestReward::OnClaim() {
    // The treasure chest overview passes 2 to 4 to this call, so 5 ranks above all three.
    KPlayerPrefs::SetChestsClaimedIfLessThan(5);
}

void KPopupStarChestReward::RegisterTemplate() {
    Register<KPopupStarChestReward>(KSingletonePopupController::PopupType::PopupStarChestReward,
                                    "sidebar_title_star_chest", engine::Color::FromRGBA8(70, 120, 220));
}
