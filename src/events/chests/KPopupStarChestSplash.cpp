/*
 * Feeds the shared chest splash with the star chest's stars, end time and journey flag, and adds
 * the chest's own exit to the base's continue step.
 */
#include "events/chests/KPopupStarChestSplash.h"

#include "engine/Templates.h"
#include "events/chests/StarChest.h"
#include "foundation/KLocalization.h"
#include "shell/popups/PlainPopupPanel.h"

std::optional<KChestSplashBase::Shown> KPopupStarChestSplash::ReadChest() {
    // No running event gives nullopt rather than a Shown filled with zeros, so the base can tell
    // the two apart.
    const auto data = StarChest::Instance().GetEventData();
    if (!data) return std::nullopt;
    return Shown{data->numberOfStarsNeeded, data->endTime, data->isUserJourney};
}

void KPopupStarChestSplash::RegisterTemplate() {
    engine::Templates::Register(
        std::string(KSingletonePopupController::PopupTypeName(PopupType::PopupStarChestSplash)),
        [](engine::GameObject& root) {
            auto* popup = PlainPopupPanel::MakeRoot<KPopupStarChestSplash>(root);
            BuildLook(root, *popup, KLocalization::Get("sidebar_title_star_chest"),
                      engine::Color::FromRGBA8(70, 120, 220));
        });
}

// The base step runs first; the chest's exit is added to it and is skipped when there is no chest
// animator.
void KPopupStarChestSplash::OnContinue() {
    KChestSplashBase::OnContinue();
    if (engine::Animator* chest = ChestAnimator()) chest->Play("StarChestSplash_Out", -1, 0);
}

void KPopupStarChestSplash::Hide() {
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}
