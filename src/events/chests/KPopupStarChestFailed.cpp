/*
 * Shows the star chest failure text with an entry animation, and on the button press plays the
 * popup and the chest out.
 */
#include "events/chests/KPopupStarChestFailed.h"

#include "events/chests/StarChest.h"

void KPopupStarChestFailed::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    WireButton(&KPopupStarChestFailed::Leave);
    // Without event data neither the text nor the entry animation is started.
    if (!StarChest::Instance().GetEventData()) {
        Close();
        return;
    }
    ShowTexts(KLocalization::Get("star_chest_fail_top"));
    if (engine::Animator* a = BaseAnimator()) a->Play("PopupDefault_in", -1, 0);
}

// Only starts the two exit animations; nothing here closes the popup.
void KPopupStarChestFailed::Leave() {
    if (engine::Animator* a = BaseAnimator()) a->Play("PopupDefault_out", -1, 0);
    if (auto* chest = chestAnimator.get()) chest->Play("StarChestSplash_Out", -1, 0);
}

void KPopupStarChestFailed::RegisterTemplate() {
    Register<KPopupStarChestFailed>(KSingletonePopupController::PopupType::PopupStarChestFailed,
                                    "sidebar_title_star_chest", engine::Color::FromRGBA8(70, 120, 220));
}
